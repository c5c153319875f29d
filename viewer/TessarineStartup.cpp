// Start of Tessarine and its path helpers.
#include "TessarineStartup.h"

#include "IniFile.h"
#include "InstanceHandOver.h"
#include "LevelReturn.h"
#include "MiscFunctions.h"
#include "PlainMessages.h"
#include "QuitOnSignal.h"
#include "SingleInstance.h"
#include "TessarineMessages.h"
#include "WindowFit.h"
#include "frmTessarine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

namespace TessarineStartup {

namespace {

qsizetype lastSeparator(const QString &path, qsizetype from = -1)
{
    const qsizetype slash = path.lastIndexOf(u'/', from);
    const qsizetype backslash = path.lastIndexOf(u'\\', from);
    return std::max(slash, backslash);
}

}

bool ExchangeBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double value = t.toDouble(&number);
    return number && value != 0;
}

bool PickModeAsked()
{
    return ExchangeBoolean(LevelReturn::GetLevelReturn(LevelReturn::TessarineMode));
}

QString CommandLine(const QStringList &arguments)
{
    return arguments.join(u' ');
}

QString WithoutQuotes(const QString &commandLine)
{
    if (commandLine.size() >= 2 && commandLine.startsWith(u'"') && commandLine.endsWith(u'"'))
        return commandLine.mid(1, commandLine.size() - 2);
    return commandLine;
}

QString ParentFolderName(const QString &path)
{
    // The search for the last separator starts at the second-to-last character, so that a folder
    // path's own final separator does not count.
    if (path.size() < 2)
        return QString();
    const qsizetype last = lastSeparator(path, path.size() - 2);
    if (last <= 0)
        return QString();
    const qsizetype before = lastSeparator(path, last - 1);
    if (before < 0)
        return QString();
    return path.mid(before + 1, last - before - 1).toLower();
}

QString ReadLinksIni(const TsState &state, const QString &section, const QString &key)
{
    return IniFile::read(state.LinksIniPath, section, key);
}

bool Prepare(TsState &state, const QString &appFolder, const QStringList &arguments)
{
    state.TsCommandLine = CommandLine(arguments);
    state.TsAppFolder = appFolder.endsWith(u'/') ? appFolder : appFolder + u'/';
    state.LinksIniPath = state.TsAppFolder + QStringLiteral("data/links.ini");
    state.MapEleIniPath = state.TsAppFolder + QStringLiteral("data/mapele.ini");
    state.LevelHeaderIniPath = state.TsAppFolder + QStringLiteral("data/levelheader.ini");
    for (const QString &path : {state.LinksIniPath, state.MapEleIniPath, state.LevelHeaderIniPath}) {
        if (!QFileInfo(path).isFile()) {
            PlainMessages::Show(nullptr, PlainMessages::Icon::Critical, TessarineMessages::MissingFilesTitle,
                                TessarineMessages::MissingFileText.arg(MiscFunctions::GetFileNamePart(path, true)));
            return false;
        }
    }
    if (state.TsCommandLine.isEmpty()) {
        PlainMessages::Show(nullptr, PlainMessages::Icon::Exclamation, TessarineMessages::ErrorTitle,
                            TessarineMessages::AloneText);
        return false;
    }
    state.TsCommandLine = WithoutQuotes(state.TsCommandLine);
    return true;
}

int Main(const QString &appFolder, const QStringList &arguments)
{
    // Qt spreads the filling of tall translucent strokes (the style's tab frame and scroll bars) over
    // the global pool, one thread per processor. For a window of this size starting those threads costs
    // several times the fills themselves, so one thread does them; the viewer has no other pool work.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    SingleInstance instance(ProgramName, appFolder);
    InstanceHandOver handOver(instance);
    if (!instance.tryAcquire()) {
        // The level goes to the viewer that runs; a pick never does, its macro waits for its own viewer.
        const QString level = WithoutQuotes(CommandLine(arguments));
        if (!PickModeAsked() && handOver.handOver(level.isEmpty() ? QStringList() : QStringList{level}, QDir::currentPath()))
            return 0;
        PlainMessages::Show(nullptr, PlainMessages::Icon::Exclamation, TessarineMessages::TooManyCooksTitle,
                            TessarineMessages::TooManyCooksText);
        return 1;
    }
    TsState state;
    if (!Prepare(state, appFolder, arguments))
        return 1;
    frmTessarine viewer(state);
    if (!viewer.Form_Load())
        return 1;
    WindowFit::FitToScreen(&viewer);
    viewer.show();
    handOver.listen();
    QuitOnSignal::Install();
    handOver.setReceiver([&viewer](const QStringList &paths) { return viewer.TakeHandedLevel(paths); });
    return QApplication::exec();
}

}
