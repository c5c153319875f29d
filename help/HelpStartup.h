// Start of the Help program: one instance per program folder, then the viewer window.
#pragma once
#include <QString>
#include <QStringList>

namespace HelpStartup {
// The program name under which Help holds its single-instance lock.
inline const QString ProgramName = QStringLiteral("quarlind-help");
// Runs Help from appFolder with the command line's arguments; answers the exit code. A second
// instance shows its error and ends without a window.
int Main(const QString &appFolder, const QStringList &arguments);
// The command line after the program's name, as one text.
QString CommandLine(const QStringList &arguments);
}
