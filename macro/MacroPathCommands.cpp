// fileset, cd, element with its twelve list names, and pickfrompcx.
#include "DocumentTabs.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "MacroValues.h"
#include "MiscFunctions.h"
#include "PictureFiles.h"
#include "modFSO.h"

#include <QFileInfo>

namespace Macro {

namespace {

// fileset <path>: the file or folder becomes the last file, as if picked in an ask dialog.
void fileset(MacroContext &ctx)
{
    const std::optional<QString> path = ExistingPathArgument(ctx, 1);
    if (!path)
        return;
    // The last file is cleared before the check, so a missing path leaves none behind instead of
    // the one chosen earlier.
    SetLastFile(ctx.run, QString());
    // The test accepts a folder as well as a file. The internal form of the path serves the test
    // alone; the last file and the error text keep the path as the macro gave it.
    if (!QFileInfo::exists(modFSO::ToInternalPath(*path))) {
        Fail(ctx, PathMissingText + *path);
        return;
    }
    SetLastFile(ctx.run, *path);
}

void cd(MacroContext &ctx)
{
    // Without a value the folder change is not tried and no second error is raised here.
    const std::optional<QString> folder = TextArgument(ctx, 1);
    if (folder && !MiscFunctions::ChangeFolderRelative(*folder))
        Fail(ctx, FolderMissingText + *folder);
}

// Ties a list name to its place in the keyword tables: the mode picks the language and the role
// picks the list in it.
struct KeywordListName {
    const char *name;
    DocumentMode mode;
    KeywordRole role;
};
// The names must be in lower case, because element compares them with the lowered argument. For
// example, "SfxAction" finds the Sounds row and reads its ActionList.
constexpr KeywordListName ElementLists[] = {
    {"gfxelement", Graphics, ElementList}, {"gfxaction", Graphics, ActionList},
    {"gfxcommand", Graphics, GraphicComList}, {"gfxspecial", Graphics, SpecialList},
    {"sfxelement", Sounds, ElementList}, {"sfxaction", Sounds, ActionList},
    {"sfxcommand", Sounds, GraphicComList}, {"sfxspecial", Sounds, SpecialList},
    {"muselement", Music, ElementList}, {"musaction", Music, ActionList},
    {"muscommand", Music, GraphicComList}, {"musspecial", Music, SpecialList},
};

// element <list> <index>: the word at the index (0 the empty text); any other list or an index
// outside 0 to the count gives the list name itself.
void element(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString list = EvaluateValue(ctx, run.MacroWords[1]);
    // The evaluation reports failure through the run's error, so it is tested before the index is
    // evaluated.
    if (!run.MacroError.isEmpty())
        return;
    const std::optional<qint32> index = NumberArgument(ctx, 2);
    if (!index)
        return;
    // The fallback is stored first, in the case it was given; the loop replaces it only when both
    // list and index fit.
    run.MacroLastElement = list;
    const QString lower = list.toLower();
    for (const KeywordListName &l : ElementLists) {
        if (lower != QLatin1String(l.name))
            continue;
        // Entry 0 of a list is never read. With five entries, indexes 1 to 4 give a word, 0 clears
        // the result, and 5 or -1 leave the list name.
        const QStringList &words = ctx.g.languages.KeywordArrays[l.mode].Lists[l.role];
        if (*index == 0)
            run.MacroLastElement.clear();
        else if (*index > 0 && *index < words.size())
            run.MacroLastElement = words[*index];
    }
}

// pickfrompcx <picture> <caller>: the frame picker on a picture (PNG, PCX, ...), modal.
void pickfrompcx(MacroContext &ctx)
{
    const std::optional<QStringList> a = TextArguments(ctx, 2);
    if (!a)
        return;
    // The checks run from file to name to content, and the session is not touched until all have
    // passed, so a refused picture leaves the earlier picker settings as they were.
    const QString path = ExistingPath(a->at(0));
    if (!QFileInfo(modFSO::ToInternalPath(path)).isFile()) {
        Fail(ctx, NoSuchFileText + path);
        return;
    }
    if (!PictureFiles::IsPictureFileName(path)) {
        Fail(ctx, NotAPictureText + path);
        return;
    }
    // A damaged picture is the word's error, before any window opens.
    if (!ctx.host.pictureReadable(modFSO::ToInternalPath(path))) {
        Fail(ctx, UnreadablePictureText + path);
        return;
    }
    // The picker is called without arguments, so the source, file, caller and cleared frame text
    // must be in place before it is shown.
    ctx.g.session.PcxSource = 4;
    ctx.g.session.PcxFileName = modFSO::ToInternalPath(path);
    ctx.g.session.PcxCaller = a->at(1);
    ctx.g.block.GraphicBlock.pcx.clear();
    WithRunEditorShown(ctx, [&] { ctx.host.showFramePicker(); });
}

// The twelve list names share one function with "element". It takes the list from the first
// argument, not from the word that started the line, so each of these rows asks for two arguments.
const MacroCommand PathRows[] = {
    {"fileset", fileset, Gate::Active, Guard::None, ArgRule{1}},
    {"cd", cd, Gate::Active, Guard::None, CountOnly(1)},
    {"element", element, Gate::Active, Guard::None, CountOnly(2)},
    {"gfxelement", element, Gate::Active, Guard::None, CountOnly(2)},
    {"gfxaction", element, Gate::Active, Guard::None, CountOnly(2)},
    {"gfxcommand", element, Gate::Active, Guard::None, CountOnly(2)},
    {"gfxspecial", element, Gate::Active, Guard::None, CountOnly(2)},
    {"sfxelement", element, Gate::Active, Guard::None, CountOnly(2)},
    {"sfxaction", element, Gate::Active, Guard::None, CountOnly(2)},
    {"sfxcommand", element, Gate::Active, Guard::None, CountOnly(2)},
    {"sfxspecial", element, Gate::Active, Guard::None, CountOnly(2)},
    {"muselement", element, Gate::Active, Guard::None, CountOnly(2)},
    {"musaction", element, Gate::Active, Guard::None, CountOnly(2)},
    {"muscommand", element, Gate::Active, Guard::None, CountOnly(2)},
    {"musspecial", element, Gate::Active, Guard::None, CountOnly(2)},
    {"pickfrompcx", pickfrompcx, Gate::Active, Guard::None, ArgRule{2}},
};

}

// The span points at a constant table that lasts as long as the program, and it takes its length
// from the table.
std::span<const MacroCommand> PathCommands() { return PathRows; }

}
