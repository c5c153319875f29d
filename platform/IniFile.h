// Ini files with the classic private-profile rules: case-blind names, "[NOT FOUND]" for a missing key,
// rewrites that keep every other line and replace the file atomically.
#pragma once
#include "Result.h"

#include <QHash>
#include <QString>

namespace IniFile {

inline const QString NotFound = QStringLiteral("[NOT FOUND]");

// While one lives, the readers below take each file from disk once: for start-up, which reads a hundred
// keys of files that nothing else writes meanwhile. A write through this module still goes to the file
// and makes the next read take it anew.
class ReadBatch {
public:
    ReadBatch();
    ~ReadBatch();
    ReadBatch(const ReadBatch &) = delete;
    ReadBatch &operator=(const ReadBatch &) = delete;
};

// A number for the outermost read batch that lives now, 0 when none does: callers that work out a
// file's place keep it for as long as the number stays the same.
quint64 CurrentReadBatch();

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

// The lines of a file that an ini reader passes over as no setting (not blank, a comment, a section
// or key=value under a section), as "line N: text", at most `most` of them; with the reason when the
// file could not be read at all. Empty for a file that is all settings, and for a missing one.
QStringList linesNotSettings(const QString &path, int most, QString *failure = nullptr);

// Adds to the file at path every key of the file at fromPath that it lacks, with fromPath's value,
// at the end of its section (a missing section is appended whole); nothing else changes, and the
// file is rewritten only when a key was added. For a user's copy of shipped defaults.
Result addMissingKeys(const QString &path, const QString &fromPath);

}
