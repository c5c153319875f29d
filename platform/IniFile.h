// Ini files with the classic private-profile rules: case-blind names, "[NOT FOUND]" for a missing key,
// rewrites that keep every other line and replace the file atomically.
#pragma once
#include "Result.h"

#include <QHash>
#include <QString>

namespace IniFile {

inline const QString NotFound = QStringLiteral("[NOT FOUND]");

QString read(const QString &path, const QString &section, const QString &key);

// Every key of a section, first occurrence winning, under its lower-case name: one pass over the file
// for callers that read many keys of one section.
QHash<QString, QString> readSectionKeys(const QString &path, const QString &section);
// The same for every section at once, under the sections' lower-case names: one pass for callers
// that read keys of several sections.
QHash<QString, QHash<QString, QString>> readSections(const QString &path);

// Value first is the callers' habit elsewhere; here the order is the file's own.
Result write(const QString &path, const QString &section, const QString &key, const QString &value);

// A whole section as "key=value" entries, each ended by a NUL character; "" when the section is missing.
QString readSection(const QString &path, const QString &section);

// Replaces the section's entries by the given "key=value\0..." text (empty: no entries).
// Comment lines of the section are kept.
Result writeSection(const QString &path, const QString &section, const QString &entries);

}
