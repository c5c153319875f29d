// Macro packages (*.qlb): the program text stored as the member "basic.txt", the other members its
// resources. Everything is read and written in memory through the zip driver.
#pragma once
#include "TextFile.h"

#include <QString>
#include <QStringList>

struct MacroSharedState;
struct MessageBoxFields;

namespace MacroPackage {

// The member that holds the program; it is never a resource.
inline const QString ProgramEntry = QStringLiteral("basic.txt");

// The stored form of one line: blanks trimmed, runs of blanks made one outside comment lines ("#"
// first), a blank beside a tab dropped.
QString NormaliseLine(const QString &line);
// The stored text of the program's lines, each followed by a line feed; an empty last line is not
// stored.
QString NormaliseProgram(const QStringList &lines);

// Reads the program of a package; a failure has shown the zip driver's message and leaves the text.
bool LoadProgram(MessageBoxFields &messages, MacroSharedState &shared, const QString &packagePath, QString &text, TextFileForm &form);
// Stores the normalised lines as "basic.txt" with CR LF line ends in the encoding of `form` (UTF-8 when
// Windows-1252 cannot hold the text), creating the package when it is missing. A failure has shown
// its message and leaves the old package whole.
bool SaveProgram(MessageBoxFields &messages, MacroSharedState &shared, const QString &packagePath,
                 const QStringList &lines, TextFileForm form);

// The members other than the program, in the package's order; empty when it cannot be listed.
QStringList Resources(MessageBoxFields &messages, MacroSharedState &shared, const QString &packagePath);

}
