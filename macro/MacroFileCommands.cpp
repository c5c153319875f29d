// Load, insert and save of text files, and the file and folder words that delete, create, copy and move.
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "MiscFunctions.h"
#include "modFSO.h"

#include <QDirIterator>
#include <QFileInfo>

namespace Macro {

namespace {

using modFSO::Names;

void fail(MacroRun &run, const QString &text, const QString &path, const QString &target = QString())
{
    Fail(run, target.isNull() ? text + path : text + path + ToTargetText + target);
}

// A file or folder as the words see it: the one entry named, a link counting as itself.
bool isFile(const QString &path)
{
    const QFileInfo info(modFSO::ToInternalPath(path));
    return info.isFile() || (info.isSymLink() && !info.isDir());
}
bool isFolder(const QString &path) { return modFSO::FolderExists(path); }

// openfileload and openfileinsert: an existing text file, then the changed-document question.
std::optional<QString> loadablePath(MacroContext &ctx)
{
    const std::optional<QString> path = ExistingPathArgument(ctx, 1);
    if (!path)
        return std::nullopt;
    if (!QFileInfo(modFSO::ToInternalPath(*path)).isFile()) {
        fail(ctx.run, QStringLiteral("File doen't exist:-^^"), *path);
        return std::nullopt;
    }
    if (!IsTextFileType(*path)) {
        fail(ctx.run, TextTypeText, *path);
        return std::nullopt;
    }
    ConfirmCloseChangedDoc(ctx);
    if (!ctx.run.MacroError.isEmpty())
        return std::nullopt;
    return modFSO::ToInternalPath(*path);
}

void openfileload(MacroContext &ctx)
{
    if (const std::optional<QString> path = loadablePath(ctx); path && !ctx.editor.OpenFile(*path).ok)
        fail(ctx.run, QStringLiteral("Couldn't read the file:-^^"), *path);
}

// The file goes in at the selection's start.
void openfileinsert(MacroContext &ctx)
{
    const std::optional<QString> path = loadablePath(ctx);
    if (!path)
        return;
    const EditorRange selection = ctx.editor.GetSel();
    if (!ctx.editor.InsertFile(*path, selection.startLine, selection.startColumn).ok)
        fail(ctx.run, QStringLiteral("Couldn't read the file:-^^"), *path);
}

// The document's folder and name change only once the file is written.
void openfilesave(MacroContext &ctx)
{
    const std::optional<QString> path = TextArgument(ctx, 1);
    if (!path)
        return;
    if (!IsTextFileType(*path)) {
        fail(ctx.run, TextTypeText, *path);
        return;
    }
    const QString target = modFSO::GetAbsolutePath(*path);
    if (EntryRefused(ctx, target, false, Touch::Write))
        return;
    // A package run saves the document, which may ask before it replaces another file.
    const bool written = ctx.isTestRun() ? ctx.editor.SaveFile(target).ok
                                         : WithRunEditorShown(ctx, [&] { return ctx.host.saveDocument(target); });
    if (!written) {
        fail(ctx.run, QStringLiteral("Couldn't save the file:-^^"), *path);
        return;
    }
    ctx.host.currentDocument().setCurrentFile(MiscFunctions::GetFolderPart(target), MiscFunctions::GetFileNamePart(target, true));
}

void filekill(MacroContext &ctx)
{
    const std::optional<QString> path = ExistingPathArgument(ctx, 1);
    if (!path)
        return;
    if (isFolder(*path))
        Fail(ctx, FileKillOnFolderText);
    else if (!isFile(*path))
        fail(ctx.run, NoFileText, *path);
    else if (!EntryRefused(ctx, *path, false, Touch::Delete)
             && !modFSO::DeleteFileFSO(*path, ctx.run.MacroFileOverwrite, Names::Literal))
        fail(ctx.run, QStringLiteral("Couldn't delete the file:-^^"), *path);
}

void dirkill(MacroContext &ctx)
{
    const std::optional<QString> path = ExistingPathArgument(ctx, 1);
    if (!path)
        return;
    if (isFile(*path))
        Fail(ctx, DirKillOnFileText);
    else if (!isFolder(*path))
        fail(ctx.run, NoFolderText, *path);
    else if (!EntryRefused(ctx, *path, true, Touch::Delete)
             && !modFSO::DeleteFolderFSO(*path, ctx.run.MacroFileOverwrite, Names::Literal))
        fail(ctx.run, QStringLiteral("Couldn't delete the folder:-^^"), *path);
}

void dirmake(MacroContext &ctx)
{
    const std::optional<QString> path = TextArgument(ctx, 1);
    if (!path)
        return;
    if (QFileInfo::exists(modFSO::ToInternalPath(*path)))
        fail(ctx.run, QStringLiteral("Folder already exists:-^^"), *path);
    else if (!EntryRefused(ctx, *path, true, Touch::Write) && !modFSO::CreateFolderFSO(*path))
        fail(ctx.run, QStringLiteral("Couldn't create the folder:-^^"), *path);
}

// The words with a source and a target: both evaluated in order, then the source must exist as a file
// (or folder); a move takes the source away, and every word writes the target (a target ending in
// "/" names the folder the source goes into).
struct TwoPathWord {
    bool folder;
    bool moves;
    bool (*act)(MacroContext &ctx, const QString &path, const QString &target);
    const char *failure;
};

bool refusedTarget(MacroContext &ctx, const QString &source, const QString &target, bool folder)
{
    if (!modFSO::ToInternalPath(target).endsWith(u'/'))
        return EntryRefused(ctx, target, folder, Touch::Write);
    return EntryRefused(ctx, target, true, Touch::Write)
           || EntryRefused(ctx, modFSO::ToInternalPath(target) + modFSO::GetFileName(source, true), folder, Touch::Write);
}

void twoPathWord(MacroContext &ctx, const TwoPathWord &word)
{
    const std::optional<QStringList> a = TextArguments(ctx, 2);
    if (!a)
        return;
    const QString path = ExistingPath(a->at(0)), &target = a->at(1);
    if (word.folder ? !isFolder(path) : !isFile(path)) {
        fail(ctx.run, word.folder ? NoFolderText : NoFileText, path);
        return;
    }
    if ((word.moves && EntryRefused(ctx, path, word.folder, Touch::Delete)) || refusedTarget(ctx, path, target, word.folder))
        return;
    if (!word.act(ctx, path, target))
        fail(ctx.run, QString::fromLatin1(word.failure), path, target);
}

void filecopy(MacroContext &ctx)
{
    twoPathWord(ctx, {false, false, [](MacroContext &c, const QString &from, const QString &to) {
        return modFSO::CopyFileFSO(from, to, c.run.MacroFileOverwrite, Names::Literal);
    }, "Couldn't copy the file:-^^"});
}

void filemove(MacroContext &ctx)
{
    twoPathWord(ctx, {false, true, [](MacroContext &, const QString &from, const QString &to) {
        return modFSO::MoveFileFSO(from, to, Names::Literal);
    }, "Couldn't move or rename the file:-^^"});
}

// The entries below a folder, relative to it, folders ending in "/"; links are entries, not followed.
QStringList treeEntries(const QString &folder)
{
    QStringList entries;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries << root.relativeFilePath(entry.filePath()) + (entry.isDir() && !entry.isSymLink() ? "/" : "");
    }
    return entries;
}

void dircopy(MacroContext &ctx)
{
    twoPathWord(ctx, {true, false, [](MacroContext &c, const QString &from, const QString &to) {
        // The copy merges the source's contents into the target: every file and folder it writes
        // there passes the rule a filecopy or dirmake of it would; a refusal is the word's error, not
        // a failed copy.
        const QString source = modFSO::ToInternalPath(from);
        if (QFileInfo(source).isDir()) {
            Fail(c, EntriesRefusal(c.g, to, treeEntries(source)));
            if (!c.run.MacroError.isEmpty())
                return true;
        }
        return modFSO::CopyFolderFSO(from, to, c.run.MacroFileOverwrite, Names::Literal);
    }, "Couldn't copy the folder:-^^"});
}

void dirmove(MacroContext &ctx)
{
    twoPathWord(ctx, {true, true, [](MacroContext &, const QString &from, const QString &to) {
        return modFSO::MoveFolderFSO(from, to, Names::Literal);
    }, "Couldn't move or rename the folder:-^^"});
}

const MacroCommand FileRows[] = {
    {"openfileload", openfileload, Gate::Active, Guard::SystemSafe, ArgRule{1}},
    {"openfileinsert", openfileinsert, Gate::Active, Guard::SystemSafe, ArgRule{1}},
    {"openfilesave", openfilesave, Gate::Active, Guard::SystemSafe, ArgRule{1}},
    {"filekill", filekill, Gate::Active, Guard::SystemSafe, ArgRule{1}},
    {"dirkill", dirkill, Gate::Active, Guard::SystemSafe, ArgRule{1}},
    {"dirmake", dirmake, Gate::Active, Guard::SystemSafe, ArgRule{1}},
    {"filecopy", filecopy, Gate::Active, Guard::SystemSafe, ArgRule{2}},
    {"filemove", filemove, Gate::Active, Guard::SystemSafe, ArgRule{2}},
    {"dircopy", dircopy, Gate::Active, Guard::SystemSafe, ArgRule{2}},
    {"dirmove", dirmove, Gate::Active, Guard::SystemSafe, ArgRule{2}},
};

}

std::span<const MacroCommand> FileCommands() { return FileRows; }

}
