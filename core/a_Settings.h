// The ini access of the main program: every ini read through GetIni, every user.ini write through
// WriteUserIni.
#pragma once
#include <QHash>
#include <QString>

struct AppGlobals;

// The key from DataFolder + base + ".ini" (user.ini from wherever it lives); "[NOT FOUND]" when missing.
QString GetIni(const AppGlobals &g, const QString &section, const QString &key, const QString &iniBaseName);
QString GetIni(const QString &section, const QString &key, const QString &iniBaseName);

// Every key of one section of DataFolder + base + ".ini", under lower-case names; for callers that read
// many keys of a section (a missing key is simply absent).
QHash<QString, QString> GetIniSection(const AppGlobals &g, const QString &section, const QString &iniBaseName);

// Value first. False when the write failed; the first failure of a run is shown as message 130.
bool WriteUserIni(AppGlobals &g, const QString &value, const QString &section, const QString &key);
bool WriteUserIni(const QString &value, const QString &section, const QString &key);

// Whole sections of user.ini as "key=value" entries each ended by a NUL character.
QString ReadUserIniSection(const AppGlobals &g, const QString &section);
bool WriteUserIniSection(AppGlobals &g, const QString &section, const QString &entries);
