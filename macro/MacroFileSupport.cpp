// What the file, byte, ask and zip words share.
#include "MacroFileSupport.h"
#include "AppPaths.h"
#include "MacroErrors.h"
#include "MacroSystemValues.h"
#include "MacroValues.h"
#include "MiscFunctions.h"
#include "RegistryStore.h"
#include "modFSO.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <QFileInfo>

namespace Macro {

QString ExistingPath(const QString &path)
{
    const QString found = modFSO::FindIgnoringCase(path);
    return found.isEmpty() ? path : found;
}

std::optional<QString> ExistingPathArgument(MacroContext &ctx, int index)
{
    const std::optional<QString> path = TextArgument(ctx, index);
    if (!path)
        return std::nullopt;
    return ExistingPath(*path);
}

std::optional<QStringList> TextArguments(MacroContext &ctx, int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i) {
        const std::optional<QString> value = TextArgument(ctx, i);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return values;
}

modZip::ZipMessage HostZipMessages(IMacroHost &host)
{
    return [&host](int number, const QString &A, const QString &B) { host.showMessage(number, A, B); };
}

void SetLastFile(MacroRun &run, const QString &path)
{
    ClearLastFileCrc(run);
    run.MacroLastFilePath.clear();
    run.MacroLastFileName.clear();
    run.MacroLastFileExt.clear();
    run.MacroLastMessageResult = QStringLiteral("cancel");
    if (path.isEmpty())
        return;
    run.MacroLastMessageResult = QStringLiteral("ok");
    if (modFSO::FolderExists(path)) {
        QString folder = modFSO::GetAbsolutePath(path);
        modFSO::AddBackslash(folder);
        run.MacroLastFilePath = folder;
        return;
    }
    run.MacroLastFilePath = modFSO::GetAbsolutePath(path);
    run.MacroLastFileName = modFSO::GetFileName(path, true);
    run.MacroLastFileExt = modFSO::GetExtension(path);
}

QString RunPackage(const MacroContext &ctx)
{
    if (!ctx.run.CurrentMacroPackage.isEmpty() || !ctx.isTestRun())
        return ctx.run.CurrentMacroPackage;
    return ctx.g.shared.MacroEditPath;
}

void ShowChoice(MacroContext &ctx, const MacroChoiceRequest &request)
{
    MacroRun &run = ctx.run;
    const MacroChoiceResult answer = WithRunEditorShown(ctx, [&] { return ctx.host.showChoiceDialog(request); });
    // A popup menu changes the choice only when an item was chosen, and never the OK or Cancel.
    if (IsPopupRequest(request)) {
        if (answer.number > 0) {
            run.intMacroMultiLastnum = answer.number;
            run.strMacroMultiLastChoice = answer.choice;
        }
        return;
    }
    if (!answer.messageResult.isEmpty())
        run.MacroLastMessageResult = answer.messageResult;
    const bool ok = answer.messageResult == u"ok";
    // The list and picker pages empty their results when they open, so a Cancel leaves no earlier
    // choice behind.
    switch (request.mode) {
    case 0:
        run.intMacroMultiLastnum = ok ? answer.number : 0;
        run.strMacroMultiLastChoice = ok ? answer.choice : QString();
        break;
    case 1:
    case 3:
    case 4:
        run.MacroMultiPickResult = ok ? answer.pick : QString();
        break;
    case 5:
        if (ok)
            run.MacroMultiZipChoice = answer.zipChoice;
        break;
    default:
        break;
    }
}

bool IsTextFileType(const QString &path)
{
    static const QStringList types = {"conf", "txt", "ini", "me", "now", "doc", "lsm", "bat", "vbs", "wsh", "c", "h"};
    return types.contains(modFSO::GetExtension(path));
}

namespace {

// The path with its existing parts resolved through links.
QString resolved(const QString &path)
{
    const QFileInfo info(modFSO::GetAbsolutePath(path));
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = info.path();
    if (parent == info.filePath())
        return parent;
    return QDir(resolved(parent)).filePath(info.fileName());
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    const QString o = resolved(outer);
    const QString i = resolved(inner);
    return i == o || o == u'/' || i.startsWith(o + u'/');
}

QString folderOf(const QString &file)
{
    return file.isEmpty() ? QString() : QFileInfo(modFSO::ToInternalPath(file)).path();
}

}

bool IsProtectedFolder(const ProgramPaths &paths, const GameFolders &game, const QString &path)
{
    const QStringList kept = {QStringLiteral("/"), QDir::homePath(), paths.AppFolder, paths.DataFolder,
                              paths.MacroFolder, folderOf(UserIniPath(paths)),
                              folderOf(RegistryStore::UserStorePath()), folderOf(game.RndExePath)};
    for (const QString &folder : kept)
        if (!folder.isEmpty() && isSameOrInside(folder, path))
            return true;
    return false;
}

bool IsProgramFile(const ProgramPaths &g, const QString &path)
{
    const QString file = resolved(path);
    const QString folder = QFileInfo(file).path();
    const auto isFolder = [&](const QString &f) { return !f.isEmpty() && folder == resolved(f); };
    if (isFolder(g.AppFolder) || (!g.DataFolder.isEmpty() && isSameOrInside(file, g.DataFolder)))
        return true;
    return file == resolved(UserIniPath(g)) || file == resolved(RegistryStore::UserStorePath());
}

namespace {

// The first part of the path, as written, that is a link: the last part too with `lastToo`. The way
// to the home and temporary folders is the system's own, not the macro's: a link there passes.
QString linkInPath(const QString &path, bool lastToo)
{
    const QString absolute = QDir::current().absoluteFilePath(modFSO::ToInternalPath(path));
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    const QStringList systemWays = {QDir::cleanPath(QDir::homePath()), QDir::cleanPath(QDir::tempPath())};
    QString prefix;
    for (qsizetype i = 0; i < parts.size() - (lastToo ? 0 : 1); ++i) {
        prefix += u'/' + parts[i];
        const QString clean = QDir::cleanPath(prefix);
        const bool systemWay = std::any_of(systemWays.begin(), systemWays.end(), [&](const QString &way) {
            return way == clean || way.startsWith(clean + u'/');
        });
        if (!systemWay && QFileInfo(prefix).isSymLink())
            return prefix;
    }
    return {};
}

// A folder whose files are the program's own: the program folder, or the data folder or one in it.
bool isProgramFolder(const ProgramPaths &g, const QString &folder)
{
    return (!g.AppFolder.isEmpty() && resolved(folder) == resolved(g.AppFolder))
           || (!g.DataFolder.isEmpty() && isSameOrInside(folder, g.DataFolder));
}

}

QString EntryRefusal(const ProgramPaths &paths, const GameFolders &game, const QString &path, bool folder, Touch touch)
{
    const QString named = modFSO::GetAbsolutePath(path);
    // A link named as the last part is removed itself by a delete, but never written through.
    if (touch == Touch::Write && QFileInfo(named).isSymLink())
        return ThroughLinkText + path;
    if (!linkInPath(path, false).isEmpty())
        return LinkInPathText + path;
    // Deleting takes the folder away; writing makes it or adds to it, which the home and the game's
    // folders take as any other folder of the user's.
    const bool ownFolder = touch == Touch::Delete
                               ? IsProtectedFolder(paths, game, named)
                                     || (!paths.DataFolder.isEmpty() && isSameOrInside(named, paths.DataFolder))
                               : isProgramFolder(paths, named);
    if (folder && ownFolder)
        return (touch == Touch::Delete ? OwnFolderRefusalText : ProgramFolderWriteRefusalText) + path;
    if (!folder && IsProgramFile(paths, named))
        return OwnFileRefusalText + path;
    return {};
}

QString EntriesRefusal(const ProgramPaths &g, const QString &folder, const QStringList &entries)
{
    const QString base = modFSO::ToInternalPath(folder);
    for (const QString &entry : entries) {
        const bool isFolder = entry.endsWith(u'/');
        const QString path = (base.endsWith(u'/') ? base : base + u'/') + (isFolder ? entry.chopped(1) : entry);
        // A link that an entry would land on is the copy's own matter: it replaces the link, never
        // what it points at. A link on the way to it is refused.
        if (!linkInPath(path, false).isEmpty())
            return LinkInPathText + path;
        const QString named = modFSO::GetAbsolutePath(path);
        if (isFolder ? isProgramFolder(g, named) : IsProgramFile(g, named))
            return (isFolder ? ProgramFolderWriteRefusalText : OwnFileRefusalText) + path;
    }
    return {};
}

bool EntryRefused(MacroContext &ctx, const QString &path, bool folder, Touch touch)
{
    Fail(ctx, EntryRefusal(ctx.g, ctx.g, path, folder, touch));
    return !ctx.run.MacroError.isEmpty();
}

}
