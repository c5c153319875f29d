// The level words that load, change the header of, poke, save and show a level, and that keep its
// custom-element part.
#include "MacroLevels.h"

#include "FileIO.h"
#include "IMacroHost.h"
#include "LevelReturn.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "MacroValues.h"
#include "MiscFunctions.h"
#include "ProcessState.h"
#include "SoftAssert.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>

namespace Macro {

namespace {

// levload <path>|new
void levLoad(MacroContext &ctx)
{
    // A failed argument comes back as an empty string, so the error text has to be tested before
    // the path is used.
    const QString path = LevelArgText(ctx, 1);
    if (!ctx.run.MacroError.isEmpty())
        return;
    // LoadedLevel isn't used here: this word has to work while no level is loaded yet, and needs
    // only the module.
    QL_ASSERT(ctx.level, return);
    // The loaders return their error text, and an empty text means success. Fail is given the text
    // either way, so it must treat an empty one as no error; several words below rely on the same
    // thing.
    Fail(ctx, path.compare(u"new", Qt::CaseInsensitive) == 0 ? modLev::LoadNewLevel(*ctx.level)
                                                                        : modLev::LoadLevelFile(*ctx.level, path));
}

// levset <field> <value>: the number is taken before the field is looked at. Number fields keep the
// number as decimal text, so that "5.6" or "&H10" are saved as the value they were checked as.
void levSet(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = LoadedLevel(ctx, modLev::NoLevelToChangeText);
    if (!m)
        return;
    const QString field = LevelArgText(ctx, 1).toLower();
    if (!run.MacroError.isEmpty())
        return;
    const QString value = LevelArgText(ctx, 2);
    if (!run.MacroError.isEmpty())
        return;
    // Name, author and bit values pass through here as well, so text that ToLong refuses stops
    // those fields too.
    const qint32 number = ToLong(run, value);
    if (!run.MacroError.isEmpty())
        return;
    modLev::LevelHeaderRecord &h = m->lev.LevelHeaderText;
    // The refused number is added to the end of the message, so each text passed in has to end
    // ready for it.
    const auto inRange = [&](qint32 low, qint32 high, const QString &refusal) {
        if (number >= low && number <= high)
            return true;
        Fail(run, refusal + QString::number(number));
        return false;
    };
    // A field that matches none of the names below changes nothing and reports nothing.
    if (field == u"name") {
        h.Cavename = value;
    } else if (field == u"author") {
        // An author of exactly "NA" is fixed: the word is accepted but the header keeps it.
        if (h.Author != u"NA")
            h.Author = value;
    } else if (field == u"time") {
        if (inRange(0, 9999, QStringLiteral("Time is 0 (infinite) or 1 to 9999.^^Last time: ")))
            h.Time = QString::number(number);
    } else if (field == u"count") {
        if (inRange(0, 999, QStringLiteral("Emerald counts are 0 to 999.^^Last count: ")))
            h.Count = QString::number(number);
    } else if (field == u"bit") {
        const QString bit = value.toLower();
        if (bit == u"2bit" || bit == u"4bit")
            Fail(run, modLev::SetTwoByteCells(*m, bit == u"4bit"));
        else
            Fail(run, LevSetBitFormatText);
    } else if (field == u"width" || field == u"height") {
        const bool width = field == u"width";
        if (inRange(3, 128, width ? QStringLiteral("The width of an RND map is 3 to 128.^^Last width: ")
                                  : QStringLiteral("The height of an RND map is 3 to 128.^^Last height: "))) {
            (width ? h.Width : h.Height) = QString::number(number);
            // The resize is given only the level, so the new width or height must already be in
            // the header.
            modLev::ResizeLevelGrid(m->lev);
        }
    }
}

// levpoke <value> <x> <y>: the value is checked before the place is read.
void levPoke(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = LoadedLevel(ctx, NoLevelToPokeText);
    qint32 value = 0, x = 0, y = 0;
    if (!m || !NumberArgument(ctx, 1, value))
        return;
    // A Double of 0 means one byte for each cell. On such a level 256 and 70000 both stop here,
    // while -1 falls through to the range test below.
    if (ToLong(run, m->lev.LevelHeaderText.Double) == 0 && value > 255) {
        Fail(run, TwoBitPokeText);
        return;
    }
    if (value < 0 || value > 65535) {
        Fail(run, FourBitPokeRangeText + QString::number(value));
        return;
    }
    // Y is read only when X was fine, and the cell is set only when both were.
    if (NumberArgument(ctx, 2, x) && NumberArgument(ctx, 3, y))
        m->lev.LevelMap.SetCell(x, y, value);
}

// levsave <path>: the level stays loaded when the save fails.
void levSave(MacroContext &ctx)
{
    modLev::LevelModule *m = LoadedLevel(ctx, NoLevelToSaveText);
    // Without a level the argument isn't evaluated, so the missing level is the error reported.
    const QString path = m ? LevelArgText(ctx, 1) : QString();
    // The refusal test has to come before the save, which writes to the path.
    if (m && ctx.run.MacroError.isEmpty() && !EntryRefused(ctx, path, false, Touch::Write))
        Fail(ctx, modLev::SaveLevel(*m, path));
}

// The preview sheet named after the loaded level's folder.
QString previewNameOf(const QString &levelPath)
{
    return modFSO::GetLastFolderName(modFSO::ToInternalPath(levelPath)) + QStringLiteral(".gif");
}

// The viewer run and waited for: "" when it ran to its end.
QString runViewer(const QString &viewer, const QString &file)
{
    // When a seam is set, it answers in place of the real viewer and no process is started.
    if (const auto &seam = TheProcessState().seams.levelViewer)
        return seam(viewer, {file});
    const MiscFunctions::ProcessResult ran = MiscFunctions::ShellAndWait(viewer, QStringList{file}, MiscFunctions::WindowNormal);
    if (ran.ok())
        return {};
    // A failure without a text gets one here, because an empty return means success to the caller.
    return ran.error.isEmpty() ? QStringLiteral("it ended abnormally.") : ran.error;
}

// The request to the viewer, with the answers of an earlier one cleared first.
QString askViewer(const QString &prompt, bool memory, const QString &previewName)
{
    using namespace LevelReturn;
    // Cancel and Bx1 are reset first, so a viewer that closes without an answer reads as "not
    // cancelled, keep the box" in takeAnswer and not as an earlier pick.
    const std::pair<QString, QString> values[] = {
        {Cancel, QStringLiteral("0")}, {Bx1, QStringLiteral("-1")}, {MemView, QString()},
        {TessarineMode, QStringLiteral("true")}, {Message, prompt}, {MemView, previewName}};
    for (const auto &[name, value] : values) {
        // MemView is listed twice, once empty and once with the preview name. In memory mode the
        // empty row is skipped and the name is written last; otherwise a row with a name is
        // skipped, so MemView ends up empty.
        if (name == MemView && (value.isEmpty() == memory))
            continue;
        // The first failed write ends the request. Values written before it stay in the store, but
        // the viewer isn't started.
        if (const Result written = SetLevelReturn(name, value); !written.ok)
            return QStringLiteral("Couldn't ask the level viewer for an area through the registry:^") + written.reason;
    }
    return {};
}

// The picked area, 1-based in the store, becomes the 0-based box; bx1 -1 keeps the box.
void takeAnswer(MacroRun &run)
{
    using namespace LevelReturn;
    // A cancel only sets the message result. The box is still read, and it is Bx1 at -1 that
    // leaves it alone.
    if (GetLevelReturn(Cancel) == u"1")
        run.MacroLastMessageResult = QStringLiteral("cancel");
    // The two arrays must keep the same order, since one index serves both.
    qint32 *box[] = {&run.LevBoxX1, &run.LevBoxY1, &run.LevBoxX2, &run.LevBoxY2};
    const QString names[] = {Bx1, By1, Bx2, By2};
    qint32 values[4];
    // All four values are read before one is stored, so a bad value halfway leaves the old box
    // whole and not half changed. Only the first is compared with -1.
    for (int i = 0; i < 4; ++i) {
        values[i] = ToLong(run, GetLevelReturn(names[i]));
        if (!run.MacroError.isEmpty() || (i == 0 && values[0] == -1))
            return;
    }
    // A picked 5 becomes 4. The subtraction is done in 64 bits and held at the lowest 32-bit
    // number, so that value can't overflow.
    for (int i = 0; i < 4; ++i)
        *box[i] = qint32(std::max<qint64>(qint64(values[i]) - 1, INT32_MIN));
}

// levshow memory|quick|<path> <prompt>
void levShow(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString mode = LevelArgText(ctx, 1);
    if (!run.MacroError.isEmpty())
        return;
    // The prompt is evaluated before the mode is looked at, so its errors come ahead of a missing
    // level or file.
    const QString prompt = LevelArgText(ctx, 2);
    if (!run.MacroError.isEmpty())
        return;
    const QString lowerMode = mode.toLower();
    // Quick view is shown by the host itself. It needs neither the viewer program nor its store,
    // and takeAnswer isn't called for it.
    if (lowerMode == u"quick") {
        modLev::LevelModule *m = LoadedLevel(ctx, modLev::NoLevelToViewText);
        if (!m)
            return;
        ctx.host.setRunEditorVisible(true);
        // The session's preview name is set before the view opens, and the same name is passed to
        // it.
        ctx.g.session.LevelPreviewName = previewNameOf(m->LoadedLevelPath);
        ctx.host.showQuickMapView(prompt, m->lev.LevelMap, ctx.g.session.LevelPreviewName);
        ctx.host.setRunEditorVisible(false);
        return;
    }
    QString file;
    const bool memory = lowerMode == u"memory";
    if (memory) {
        modLev::LevelModule *m = LoadedLevel(ctx, modLev::NoLevelToViewText);
        if (!m)
            return;
        // The viewer is a separate program and can't see the level in memory, so it gets a copy on
        // disk whose path comes back in file.
        Fail(run, modLev::SaveLevelForViewer(*m, &file));
        if (!run.MacroError.isEmpty())
            return;
    } else {
        // The path is matched without regard to case, and the file found is what the viewer gets;
        // the error text still shows the path as the macro gave it.
        file = modFSO::FindIgnoringCase(mode);
        if (!QFileInfo(file).isFile() || !file.toLower().endsWith(QStringLiteral(".level"))) {
            Fail(run, modLev::NotALevelText + mode);
            return;
        }
    }
    // The name is joined on directly, so AppFolder has to end with a separator.
    const QString viewer = ctx.g.paths.AppFolder + QStringLiteral("tessarine");
    // This is set only for the copy made above, so the removal below can't hit a level file that
    // the macro named. From here on there must be no early return, or the copy would stay behind.
    const QString viewCopy = memory ? file : QString();
    if (!QFileInfo(viewer).isFile())
        Fail(run, NoViewerText);
    else
        Fail(run, askViewer(prompt, memory, memory ? previewNameOf(ctx.level->LoadedLevelPath) : QString()));
    // The viewer starts only after the request was written in full; otherwise it could act on
    // values from an earlier one.
    if (run.MacroError.isEmpty()) {
        ctx.host.setRunEditorVisible(true);
        const QString why = runViewer(viewer, file);
        ctx.host.setRunEditorVisible(false);
        if (!why.isEmpty())
            Fail(run, ViewerStartText + why);
    }
    // The copy goes whether the viewer ran, failed or was never found.
    if (!viewCopy.isEmpty())
        QFile::remove(viewCopy);
    // The answers count only after a run without error; after a failure the box and the message
    // result stay as they were.
    if (run.MacroError.isEmpty())
        takeAnswer(run);
}

// The ".cust" file a custom word names.
QString customPath(MacroContext &ctx)
{
    // When the argument fails, the path still becomes ".cust", so callers must test MacroError and
    // not whether the path is empty.
    QString path = LevelArgText(ctx, 1);
    if (!path.toLower().endsWith(QStringLiteral(".cust")))
        path += QStringLiteral(".cust");
    return path;
}

// levsavecustoms <path>: an existing file is kept and the run goes on without a word; a copy that
// fails otherwise stops the run.
void levSaveCustoms(MacroContext &ctx)
{
    modLev::LevelModule *m = LoadedLevel(ctx, NoCustomLevelText);
    const QString path = m ? customPath(ctx) : QString();
    if (!m || !ctx.run.MacroError.isEmpty())
        return;
    // The level's custom part is kept as tmp.cust in its work folder. When that file is absent,
    // the level has none to save.
    const QString work = m->workFolder + QStringLiteral("tmp.cust");
    if (!QFileInfo::exists(work)) {
        Fail(ctx, NoCustomElementsText);
        return;
    }
    const QString target = modFSO::ToInternalPath(path);
    // The refusal test runs first, so a refused path is handled as such even when the target
    // exists.
    if (EntryRefused(ctx, path, false, Touch::Write) || QFileInfo::exists(target))
        return;
    if (const Result copied = FileIO::CopyFileAtomically(work, target); !copied.ok)
        Fail(ctx, CustomSaveText.arg(path, copied.reason));
}

// levloadcustoms <path>: a custom element file becomes the level's custom part.
void levLoadCustoms(MacroContext &ctx)
{
    modLev::LevelModule *m = LoadedLevel(ctx, NoCustomLevelText);
    const QString path = m ? customPath(ctx) : QString();
    if (!m || !ctx.run.MacroError.isEmpty())
        return;
    const QString source = modFSO::FindIgnoringCase(path);
    if (!QFileInfo(source).isFile()) {
        Fail(ctx, CustomFileMissingText + path);
        return;
    }
    // The file is checked before the copy, so one that isn't a custom element file never replaces
    // the level's present custom part.
    Fail(ctx, modLev::IsCustomElementFile(*m, source));
    if (!ctx.run.MacroError.isEmpty())
        return;
    if (const Result copied = FileIO::CopyFileAtomically(source, m->workFolder + QStringLiteral("tmp.cust")); !copied.ok)
        Fail(ctx, CustomLoadText.arg(path, copied.reason));
}

// No row asks for a guard. Each word that needs a loaded level tests for it through LoadedLevel,
// which lets every word give its own message.
const MacroCommand LevelFileRows[] = {
    {"levload", levLoad, Gate::Active, Guard::None, ArgRule{1}},
    {"levset", levSet, Gate::Active, Guard::None, CountOnly(2)},
    {"levpoke", levPoke, Gate::Active, Guard::None, CountOnly(3)},
    {"levsave", levSave, Gate::Active, Guard::None, ArgRule{1}},
    {"levshow", levShow, Gate::Active, Guard::None, ArgRule{2}},
    {"levsavecustoms", levSaveCustoms, Gate::Active, Guard::None, ArgRule{1}},
    {"levloadcustoms", levLoadCustoms, Gate::Active, Guard::None, ArgRule{1}},
};

}

// On null the error is already set, so callers just return. The pointer is the context's own and
// isn't the caller's to delete.
modLev::LevelModule *LoadedLevel(MacroContext &ctx, const QString &refusal)
{
    if (ctx.level && !ctx.level->LoadedLevelPath.isEmpty())
        return ctx.level;
    Fail(ctx, refusal);
    return nullptr;
}

QString LevelArgText(MacroContext &ctx, int i)
{
    // An empty return can mean a failed argument, so MacroError is what tells success from
    // failure.
    return TextArgument(ctx, i).value_or(QString());
}

bool ElementFits(MacroContext &ctx, const modLev::LevelModule &m, const char *word, qint64 value)
{
    const bool twoBit = ToLong(ctx.run, m.lev.LevelHeaderText.Double) == 0;
    // The limits are the largest values of one and two bytes. The value comes in as 64 bits, so a
    // number too large for 32 is still compared correctly.
    const qint64 high = twoBit ? 255 : 65535;
    if (value >= 0 && value <= high)
        return true;
    QString text = QStringLiteral("%1: %2 doesn't fit a %3 level (0 to %4).")
                       .arg(QLatin1StringView(word))
                       .arg(value)
                       .arg(twoBit ? QStringLiteral("2bit") : QStringLiteral("4bit"))
                       .arg(high);
    // The hint appears only where the change would help: on a 2bit level 300 gets it, while 70000
    // and -1 fit neither kind.
    if (twoBit && value > high && value <= 65535)
        text += QStringLiteral(" Use 'LevSet bit 4bit' to do this.");
    Fail(ctx, text);
    return false;
}

modLev::CellFilter RunFilter(const MacroRun &run, int sense)
{
    modLev::CellFilter filter;
    filter.sense = sense;
    // A group filter wins over an element filter. Groups count from 1, so 0 or a number past the
    // last group falls through to the element test.
    if (run.LevFilterGroup > 0 && run.LevFilterGroup <= run.MacroGroupCount) {
        filter.kind = modLev::CellFilter::Kind::Group;
        filter.group = modLev::GroupNumbers(run.MacroGroups[run.LevFilterGroup].Items);
    } else if (run.LevFilterElement != -1) {
        // An element of -1 means that none is set. With no group either, the filter keeps its
        // default kind and only its sense is filled in.
        filter.kind = modLev::CellFilter::Kind::Element;
        filter.element = run.LevFilterElement;
    }
    return filter;
}

std::span<const MacroCommand> LevelFileCommands()
{
    return LevelFileRows;
}

}
