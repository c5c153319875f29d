// Running other programs and writing out the resources built into the program.
#include "MiscFunctions.h"

#include "modFSO.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>

// Resources of a static library are registered by hand, once; this must stay outside any namespace.
static void registerBuiltInResources()
{
    Q_INIT_RESOURCE(custom_resources);
}

namespace MiscFunctions {

namespace {

// A bare program name is looked for in the current folder first, where callers put it with
// ChangeToFolder; otherwise QProcess searches PATH.
QString programPath(const QString &program)
{
    const QString p = modFSO::ToInternalPath(program);
    if (p.contains(u'/'))
        return QFileInfo(p).absoluteFilePath();
    const QFileInfo local(QDir::current().filePath(p));
    if (!p.isEmpty() && local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return p;
}

}

ProcessResult ShellAndWait(const QString &program, const QStringList &arguments, int windowStyle)
{
    return ShellAndWait(program, arguments, windowStyle, ProcessSetup{});
}

ProcessResult ShellAndWait(const QString &program, const QStringList &arguments, int windowStyle,
                           const ProcessSetup &setup)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(programPath(program));
    process.setArguments(arguments);
    // A channel goes to its file or to this process's own.
    const bool toFile = !setup.outputFile.isEmpty(), errorsToFile = !setup.errorFile.isEmpty();
    process.setProcessChannelMode(toFile && errorsToFile ? QProcess::SeparateChannels
                                  : toFile               ? QProcess::ForwardedErrorChannel
                                  : errorsToFile         ? QProcess::ForwardedOutputChannel
                                                         : QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!setup.workingFolder.isEmpty())
        process.setWorkingDirectory(modFSO::ToInternalPath(setup.workingFolder));
    if (!setup.outputFile.isEmpty())
        process.setStandardOutputFile(modFSO::ToInternalPath(setup.outputFile));
    if (!setup.errorFile.isEmpty())
        process.setStandardErrorFile(modFSO::ToInternalPath(setup.errorFile));

    // The windows stay live through a nested event loop that wakes only for events and for the end of
    // the program: no polling.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &process, [&process, &result] {
        result.timedOut = true;
        process.kill();
    });
    process.start();
    if (setup.timeLimitMs > 0 && process.state() != QProcess::NotRunning)
        limit.start(setup.timeLimitMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // A quitting application ends every event loop at once; the wait still lasts until the program
    // ends or its time is up.
    if (process.state() != QProcess::NotRunning && setup.timeLimitMs > 0
        && !process.waitForFinished(std::max(0, limit.remainingTime()))) {
        result.timedOut = true;
        process.kill();
    }
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);

    if (process.error() == QProcess::FailedToStart) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    if (result.timedOut)
        result.error = QStringLiteral("It did not end within %1 seconds and was stopped.")
                           .arg(QString::number(setup.timeLimitMs / 1000.0));
    else if (result.crashed)
        result.error = process.errorString();
    else
        result.exitCode = process.exitCode();
    return result;
}

ProcessResult ShellAndWait(const QString &program, const QString &argumentLine, int windowStyle)
{
    return ShellAndWait(program, QProcess::splitCommand(argumentLine), windowStyle);
}

Result ExtractResource(const QString &resourceName, const QString &resourceType,
                       const QString &destination)
{
    static const bool registered = (registerBuiltInResources(), true);
    Q_UNUSED(registered)
    // Resource names are matched without regard to case: they are stored in upper case.
    QFile resource(QStringLiteral(":/%1/%2").arg(resourceType.toUpper(), resourceName.toUpper()));
    if (resourceName.isEmpty() || !resource.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("The program has no resource %1 of type %2.").arg(resourceName, resourceType)};
    return FileIO::WriteFileAtomically(modFSO::ToInternalPath(destination), resource.readAll());
}

}
