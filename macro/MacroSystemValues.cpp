// The bracketed words of the macro language: system values and functions.
#include "MacroSystemValues.h"
#include "EditorControl.h"
#include "Files.h"
#include "IMacroHost.h"
#include "MacroBlocks.h"
#include "Macro.h"
#include "MacroErrors.h"
#include "MacroFunctions.h"
#include "modLev.h"
#include "MiscFunctions.h"
#include "TextFunctions_conf.h"
#include "modFSO.h"
#include "modWindows.h"
#include "modZip.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <chrono>

namespace Macro {

using namespace MiscFunctions;
using modZip::GetFileCRC;
using TextFunctions::GetValuePadding;
using Files::GetUniqueName;

namespace {

using SystemValue = QString (*)(MacroContext &ctx, const QString &current);

// Answers the bracketed words of a macro from one table that pairs each name with a function
// reading the run, the editor, the host or the system. A token is looked up through a hash that
// gives its row, and the row's function then works out the text afresh on each read; a token
// without a row goes on to the language's functions. A caller may keep the row number and skip the
// lookup next time. Errors are left in the run while a text is still returned. Of the rows, only
// [tab] uses the text passed as current.
struct SystemValueRow {
    const char *name;  // lower case, brackets included
    SystemValue value;
};

// Takes 64 bits so that text sizes and widened coordinates pass through whole. The box rows widen
// a stored coordinate before adding one, so the start value -1 reads as 0.
QString number(qint64 n) { return QString::number(n); }
QString truth(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// Works on its own copy, which gets the closing backslash. An empty path stays empty, since a
// backslash alone would look like the root of a drive instead of an unknown folder.
QString folder(QString path)
{
    if (!path.isEmpty())
        modFSO::AddBackslash(path);
    return path;
}
QString openPath(const CurrentDocument &document) { return document.currentPath(); }
// Gives a reference into the run, not a copy, so it follows each change of the last file.
const QString &lastPath(const MacroContext &ctx) { return ctx.run.MacroLastFilePath; }

// The CRC is read at most once per file choice; a file beyond the limit is neither read nor cached.
QString lastFileCrc(MacroContext &ctx, const QString &)
{
    MacroRun &run = ctx.run;
    // An empty text means the sum has not been read for this file yet. ClearLastFileCrc brings
    // that state back; until then the stored sum is returned even if the file's content has
    // changed.
    if (!run.MacroLastFileCrc.isEmpty())
        return run.MacroLastFileCrc;
    const QFileInfo file(lastPath(ctx));
    // A missing file or a folder gives an empty text and stores nothing, so a later read looks at
    // the disk again.
    if (!file.isFile())
        return QString();
    // The limit is compared with the size minus one, the same measure that [lastfilesize] reports.
    // A file of 312501844 bytes is therefore still read, and one of 312501845 bytes gets the text
    // instead.
    if (file.size() - 1 > 312501843)
        return QStringLiteral("CRC HAS A 300MB LIMIT");
    run.MacroLastFileCrc = GetFileCRC(file.filePath());
    return run.MacroLastFileCrc;
}

// The length minus one; a missing file is -1 and is not created.
QString lastFileSize(MacroContext &ctx, const QString &)
{
    const QFileInfo file(lastPath(ctx));
    // A file of 100 bytes reads as 99. A folder is not a file here and gives -1, as a missing path
    // does.
    return number(file.isFile() ? file.size() - 1 : -1);
}

QString nextFreeLevel(MacroContext &ctx, const QString &)
{
    // NextFreeLevel answers with a path or with a one-character mark. A session without level
    // state is given the "!" mark itself, so it ends in the same error as the level state's own
    // "!".
    const QString path = ctx.level ? modLev::NextFreeLevel(*ctx.level) : QStringLiteral("!");
    if (path == u"!")
        Fail(ctx, NextFreeLevelUnloadedText);
    else if (path == u"?")
        Fail(ctx, LevelNumberLimitText);
    else
        return path;
    // Reached only after one of the two errors, so a mark never gets into the macro's text.
    return QString();
}

// The current alias window checked first: a gone window leaves its message and the value is read all
// the same. None in a session without a window system, whose text is the error.
modWindows::WindowModule *checkedWindows(MacroContext &ctx)
{
    // The check comes before the availability test because its text is also the error for a
    // session without a window system. Callers must test the returned pointer, which is null in
    // that session.
    const QString error = modWindows::CheckCurrentWindow(ctx.windows, ctx.run);
    if (!error.isEmpty())
        Fail(ctx, error);
    return ctx.windows && ctx.windows->available() ? ctx.windows : nullptr;
}

// The item number is passed straight on: the table uses 0 and 1 for the position, 2 for the width
// and 3 for the height. Without a window system the value is empty and the error is already set.
QString windowInfo(MacroContext &ctx, int item)
{
    modWindows::WindowModule *m = checkedWindows(ctx);
    return m ? modWindows::GetCurrentWindowInfo(*m, item) : QString();
}

QString windowVisible(MacroContext &ctx, const QString &)
{
    modWindows::WindowModule *m = checkedWindows(ctx);
    // The pointer is tested first, so a session without a window system reads as "false" and the
    // system is not asked.
    return truth(m && m->system().isVisible(m->CurrentAliasWindow));
}

QString windowAlive(MacroContext &ctx, const QString &)
{
    // Leaves out checkedWindows on purpose: a window that has gone is the answer "false" here, not
    // an error that would stop the macro. The window and the process id held for the alias are
    // both passed on to the test.
    modWindows::WindowModule *m = ctx.windows;
    return truth(m && m->available() && modWindows::IsBoundWindowAlive(*m, m->CurrentAliasWindow, m->CurrentAliasPid));
}

QString windowTitle(MacroContext &ctx, const QString &)
{
    modWindows::WindowModule *m = checkedWindows(ctx);
    // The title is cut to 256 characters first and ended at a null after that, so a null beyond
    // the cut plays no part.
    return m ? modWindows::TrimAtNull(m->system().title(m->CurrentAliasWindow).left(256)) : QString();
}

// The alias of the window under the pointer, else of the window it is transient for.
QString windowUnderMouse(MacroContext &ctx, const QString &)
{
    // Does not check the current alias window, as the result does not depend on it. Only the
    // window system itself has to be there.
    modWindows::WindowModule *m = ctx.windows;
    if (!m || !m->available()) {
        Fail(ctx, modWindows::NoWindowSystemText);
        return QString();
    }
    const WindowId window = modWindows::GetWindowUnderMouse(*m);
    // No window under the pointer is an ordinary result, so it gives an empty text without an
    // error.
    if (window == 0)
        return QString();
    const QString alias = modWindows::GetAliasOfWindow(*m, window);
    // The window's own alias wins. The owner is asked only when there is none, so a dialog without
    // an alias answers with the alias of the window it belongs to.
    if (!alias.isEmpty())
        return alias;
    // Goes up one step only: the owner of the owner is not tried, and a window without an owner
    // gives an empty text.
    const WindowId owner = m->system().owner(window);
    return owner ? modWindows::GetAliasOfWindow(*m, owner) : QString();
}

// Joins the mode text and the separate reverse mark into one word, with -1 as the mark for
// reversed. Unreversed, an empty mode reads as "loop" and other modes as they stand. Reversed,
// "loop" becomes plain "reverse", while a mode such as "once" becomes "once,reverse".
QString animMode(const GraphicBlockValues &b)
{
    if (b.reverse != -1)
        return b.anim_mode.isEmpty() ? QStringLiteral("loop") : b.anim_mode;
    return b.anim_mode == u"loop" ? QStringLiteral("reverse") : b.anim_mode + QStringLiteral(",reverse");
}

QString tickCount()
{
    // The steady clock does not jump when the system time is set, so differences between two reads
    // can be trusted as elapsed time. Its starting point is not fixed by the language, so a single
    // value says nothing about the date.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits and reads them as signed, because the macro language's numbers are
    // 32-bit. The count therefore wraps: 2147483647 is followed by -2147483648, and the full
    // circle takes about 49.7 days.
    return number(qint32(quint32(ms.count())));
}

// Same order as the language's help page of system values.
const SystemValueRow SystemValueRows[] = {
    {"[tab]", [](MacroContext &ctx, const QString &current) { return GetValuePadding(ctx.g, current); }},
    {"[selectedtext]", [](MacroContext &ctx, const QString &) { return GetEditorSelectedText(ctx.editor); }},
    {"[currentword]", [](MacroContext &ctx, const QString &) { return ctx.editor.CurrentWord(); }},
    {"[currentline]", [](MacroContext &ctx, const QString &) { return GetEditorCurrentLine(ctx.editor); }},
    {"[clipboard]", [](MacroContext &, const QString &) { return EditorClipboardText(); }},
    {"[charcurrent]", [](MacroContext &ctx, const QString &) { return GetCaretChar(ctx.editor, 0); }},
    {"[charleft]", [](MacroContext &ctx, const QString &) { return GetCaretChar(ctx.editor, 1); }},
    {"[charright]", [](MacroContext &ctx, const QString &) { return GetCaretChar(ctx.editor, 2); }},
    {"[charabove]", [](MacroContext &ctx, const QString &) { return GetCaretChar(ctx.editor, 3); }},
    {"[charbelow]", [](MacroContext &ctx, const QString &) { return GetCaretChar(ctx.editor, 4); }},
    {"[selectedsize]", [](MacroContext &ctx, const QString &) { return number(ctx.editor.SelText().size()); }},
    {"[linesize]", [](MacroContext &ctx, const QString &) { return number(GetEditorCurrentLine(ctx.editor).size()); }},
    {"[wordsize]", [](MacroContext &ctx, const QString &) { return number(ctx.editor.CurrentWord().size()); }},
    {"[linecount]", [](MacroContext &ctx, const QString &) { return number(ctx.editor.LineCount()); }},
    {"[cursory]", [](MacroContext &ctx, const QString &) { return number(ctx.editor.GetSel(true).startLine); }},
    {"[cursorx]", [](MacroContext &ctx, const QString &) { return number(ctx.editor.GetSel(true).startColumn); }},
    {"[progbarval]", [](MacroContext &ctx, const QString &) { return number(ctx.host.progressBarValue(ctx.editor)); }},
    {"[wintextx]", [](MacroContext &ctx, const QString &) { return number(ctx.host.editorTextOrigin(ctx.editor).x()); }},
    {"[wintexty]", [](MacroContext &ctx, const QString &) { return number(ctx.host.editorTextOrigin(ctx.editor).y()); }},

    {"[null]", [](MacroContext &, const QString &) { return QString(); }},
    {"[br]", [](MacroContext &, const QString &) { return QStringLiteral("\r\n"); }},
    {"[q]", [](MacroContext &, const QString &) { return QStringLiteral("\""); }},

    {"[lastkeyget]", [](MacroContext &ctx, const QString &) { return ctx.keep.MacroLastKeyGet; }},
    {"[lastfindresult]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastFindResult; }},
    {"[lastpeek]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastPeek; }},
    {"[lastmessageresult]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastMessageResult; }},
    {"[lastmessagenumber]", [](MacroContext &ctx, const QString &) { return number(ctx.g.messages.MsgResultIndex); }},
    {"[lastask]", [](MacroContext &ctx, const QString &) { return ctx.keep.MacroLastAsk; }},
    {"[lastrandomword]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastRandomWord; }},
    {"[lastelement]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastElement; }},
    {"[lastvarsplitleft]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastSplitLeft; }},
    {"[lastvarsplitright]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastSplitRight; }},
    {"[lastvarsplitrightrev]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastSplitRightRev; }},
    {"[lastvarleft]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastVarLeft; }},
    {"[lastvarright]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastVarRight; }},
    {"[lastvarmid]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastVarMid; }},
    {"[lastvarcount]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastVarCount; }},
    {"[lastvarcountpos]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastVarCountPos; }},
    {"[lastvarfind]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastFindPos; }},
    {"[lastvarlen]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastLen; }},
    {"[lastlistchoice]", [](MacroContext &ctx, const QString &) { return ctx.run.strMacroMultiLastChoice; }},
    {"[lastlistchoicenum]", [](MacroContext &ctx, const QString &) { return number(ctx.run.intMacroMultiLastnum); }},
    {"[lastlistget]", [](MacroContext &ctx, const QString &) { return ctx.run.strMacroLastListGet; }},
    {"[lastlistcheck]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastListCheck; }},
    {"[listcount]", [](MacroContext &ctx, const QString &) { return number(ctx.run.MacroListCount); }},
    {"[lastpickelement]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroMultiPickResult; }},
    {"[lastfileinzip]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroMultiZipChoice; }},
    {"[lastlineget]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastLineGet; }},
    {"[lastrandom]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastRandom; }},
    {"[lastlevcount]", [](MacroContext &ctx, const QString &) { return number(ctx.run.MacroLastLevCount); }},
    {"[lastdircount]", [](MacroContext &ctx, const QString &) { return number(ctx.g.shared.FoundFileCount); }},
    {"[loopnumber]", [](MacroContext &ctx, const QString &) { return number(ctx.run.MacroLoopNumber); }},
    {"[newrandom]", [](MacroContext &ctx, const QString &) {
         // Draws again on each read, while [lastrandom] repeats the stored result. After "random 1
         // 6" the bounds are 1 and 6; before any random word both are 0. When that word fails on
         // its high bound, the new low bound is used here with the earlier high one.
         return number(RandomBetween(ctx.g, ctx.run.MacroRandomLow, ctx.run.MacroRandomHigh));
     }},

    {"[lastdirfull]", [](MacroContext &ctx, const QString &) { return lastPath(ctx); }},
    {"[lastdir]", [](MacroContext &ctx, const QString &) { return GetFolderPart(lastPath(ctx)); }},
    {"[lastdirparent]", [](MacroContext &ctx, const QString &) { return modFSO::GetLastFolderName(GetFolderPart(lastPath(ctx))); }},
    {"[lastfileparent]", [](MacroContext &ctx, const QString &) { return modFSO::GetLastFolderName(lastPath(ctx)); }},
    {"[lastfilefull]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastFileName; }},
    {"[lastfilename]", [](MacroContext &ctx, const QString &) { return modFSO::GetBaseName(ctx.run.MacroLastFileName, false); }},
    {"[lastfileext]", [](MacroContext &ctx, const QString &) { return ctx.run.MacroLastFileExt; }},
    {"[lastfilecrc]", lastFileCrc},
    {"[lastfilesize]", lastFileSize},
    {"[lastfilebackup]", [](MacroContext &ctx, const QString &) { return GetUniqueName(lastPath(ctx), !QFileInfo(lastPath(ctx)).isFile()); }},
    {"[lastfiledosname]", [](MacroContext &ctx, const QString &) { return lastPath(ctx); }},
    {"[lastfileattrib]", [](MacroContext &ctx, const QString &) { return modFSO::GetAttributesText(lastPath(ctx)); }},
    {"[randomfilename]", [](MacroContext &, const QString &) { return modFSO::GetTempName().toLower(); }},
    {"[opendirfull]", [](MacroContext &ctx, const QString &) { return openPath(ctx.host.currentDocument()); }},
    {"[opendir]", [](MacroContext &ctx, const QString &) { return ctx.host.currentDocument().currentFolder(); }},
    {"[opendirparent]", [](MacroContext &ctx, const QString &) { return modFSO::GetLastFolderName(GetFolderPart(openPath(ctx.host.currentDocument()))); }},
    {"[openfileparent]", [](MacroContext &ctx, const QString &) { return modFSO::GetLastFolderName(openPath(ctx.host.currentDocument())); }},
    {"[openfilefull]", [](MacroContext &ctx, const QString &) { return ctx.host.currentDocument().currentFileName(); }},
    {"[openfilename]", [](MacroContext &ctx, const QString &) { return modFSO::GetBaseName(ctx.host.currentDocument().currentFileName(), false); }},
    {"[openfileext]", [](MacroContext &ctx, const QString &) { return GetFileExtPart(ctx.host.currentDocument().currentFileName()); }},
    {"[selectedmedia]", [](MacroContext &ctx, const QString &) { return ctx.host.selectedMediaPath(); }},

    {"[currentpath]", [](MacroContext &, const QString &) { return folder(QDir::currentPath()); }},
    {"[rndpath]", [](MacroContext &ctx, const QString &) { return GetFolderPart(ctx.g.game.RndExePath); }},
    {"[rndexename]", [](MacroContext &ctx, const QString &) { return modFSO::GetFileName(ctx.g.game.RndExePath, true); }},
    {"[rndlevelspath]", [](MacroContext &ctx, const QString &) { return folder(ctx.g.game.RndLevelsFolder); }},
    {"[quarlindpath]", [](MacroContext &ctx, const QString &) { return folder(ctx.g.paths.AppFolder); }},
    {"[mydocumentspath]", [](MacroContext &, const QString &) { return folder(modFSO::GetSpecialFolder(modFSO::SpecialFolderDocuments)); }},
    {"[windowspath]", [](MacroContext &, const QString &) { return folder(modFSO::GetSpecialFolder(modFSO::SpecialFolderWindows)); }},
    {"[systempath]", [](MacroContext &, const QString &) { return folder(modFSO::GetSpecialFolder(modFSO::SpecialFolderSystem)); }},
    {"[temppath]", [](MacroContext &, const QString &) { return modFSO::GetTempFolder(); }},

    {"[time]", [](MacroContext &, const QString &) { return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat); }},
    {"[date]", [](MacroContext &, const QString &) { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }},
    {"[tickcount]", [](MacroContext &, const QString &) { return tickCount(); }},

    {"[elexpos]", [](MacroContext &ctx, const QString &) { return number(ctx.g.block.GraphicBlock.xpos); }},
    {"[eleypos]", [](MacroContext &ctx, const QString &) { return number(ctx.g.block.GraphicBlock.ypos); }},
    {"[eleframes]", [](MacroContext &ctx, const QString &) { return number(ctx.g.block.GraphicBlock.frames); }},
    {"[eledelay]", [](MacroContext &ctx, const QString &) { return number(ctx.g.block.GraphicBlock.delay); }},
    {"[eleoffset]", [](MacroContext &ctx, const QString &) { return number(ctx.g.block.GraphicBlock.offset); }},
    {"[elestartframe]", [](MacroContext &ctx, const QString &) { return number(qMax(ctx.g.block.GraphicBlock.start_frame, 0)); }},
    {"[eleglobalsync]", [](MacroContext &ctx, const QString &) { return truth(ctx.g.block.GraphicBlock.global_sync != 0); }},
    {"[elename]", [](MacroContext &ctx, const QString &) {
         // The substitute is made for the reader only; the block's own name stays empty.
         return ctx.g.block.GraphicBlock.name.isEmpty() ? QStringLiteral("Nameless") : ctx.g.block.GraphicBlock.name;
     }},
    {"[eleanimmode]", [](MacroContext &ctx, const QString &) { return animMode(ctx.g.block.GraphicBlock); }},

    {"[winx]", [](MacroContext &ctx, const QString &) { return windowInfo(ctx, 0); }},
    {"[winy]", [](MacroContext &ctx, const QString &) { return windowInfo(ctx, 1); }},
    {"[winwidth]", [](MacroContext &ctx, const QString &) { return windowInfo(ctx, 2); }},
    {"[winheight]", [](MacroContext &ctx, const QString &) { return windowInfo(ctx, 3); }},
    {"[winvisible]", windowVisible},
    {"[winalive]", windowAlive},
    {"[wintitle]", windowTitle},
    {"[winundermouse]", windowUnderMouse},
    {"[screenwidth]", [](MacroContext &ctx, const QString &) { return number(ctx.host.screenSize().width()); }},
    {"[screenheight]", [](MacroContext &ctx, const QString &) { return number(ctx.host.screenSize().height()); }},
    {"[mousex]", [](MacroContext &ctx, const QString &) { return number(ctx.host.mousePosition().x()); }},
    {"[mousey]", [](MacroContext &ctx, const QString &) { return number(ctx.host.mousePosition().y()); }},

    {"[lastboxx1]", [](MacroContext &ctx, const QString &) { return number(qint64(ctx.run.LevBoxX1) + 1); }},
    {"[lastboxx2]", [](MacroContext &ctx, const QString &) { return number(qint64(ctx.run.LevBoxX2) + 1); }},
    {"[lastboxy1]", [](MacroContext &ctx, const QString &) { return number(qint64(ctx.run.LevBoxY1) + 1); }},
    {"[lastboxy2]", [](MacroContext &ctx, const QString &) { return number(qint64(ctx.run.LevBoxY2) + 1); }},
    {"[lastboxwidth]", [](MacroContext &ctx, const QString &) { return number(qAbs(qint64(ctx.run.LevBoxX2) - ctx.run.LevBoxX1) + 1); }},
    {"[lastboxheight]", [](MacroContext &ctx, const QString &) { return number(qAbs(qint64(ctx.run.LevBoxY2) - ctx.run.LevBoxY1) + 1); }},
    {"[levclipwidth]", [](MacroContext &ctx, const QString &) { return number(ctx.level ? ctx.level->LevelClip.width : 0); }},
    {"[levclipheight]", [](MacroContext &ctx, const QString &) { return number(ctx.level ? ctx.level->LevelClip.height : 0); }},
    {"[nextfreelevel]", nextFreeLevel},
};

// Maps each name to its row number instead of to the function, so that callers can hold the number
// and come back through SystemValueAt.
const QHash<QString, int> &systemValueRows()
{
    // Built once, on the first call, and shared by later ones. The language guarantees that a
    // static local is initialised only once, even when threads meet here.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        // The names go in unchanged, so a row written with a capital letter would never be found
        // by the lowered lookup. A name used twice would keep the number of its later row, since
        // an insert replaces the earlier entry.
        for (int i = 0; i < int(std::size(SystemValueRows)); ++i)
            t.insert(QString::fromLatin1(SystemValueRows[i].name), i);
        return t;
    }();
    return table;
}

}

// Gives the row of a token written in any case, or -1 when it is no system value. The brackets are
// part of the name: "[BR]" is found and "br" is not.
int SystemValueIndex(QStringView token)
{
    return systemValueRows().value(token.toString().toLower(), -1);
}

// The row must come from SystemValueIndex and be 0 or more, as it indexes the table directly and
// -1 is not caught here.
QString SystemValueAt(MacroContext &ctx, int row, const QString &current)
{
    return SystemValueRows[row].value(ctx, current);
}

QString ExpandToken(MacroContext &ctx, const QString &token, const QString &current)
{
    // System values are tried first, so a function with the same name as a row would never be
    // reached.
    if (const int row = SystemValueIndex(token); row >= 0)
        return SystemValueAt(ctx, row, current);
    // The result starts as the token itself, so a token that RunFunction leaves alone comes back
    // as written instead of vanishing from the text.
    QString result = token;
    RunFunction(ctx, token, result);
    return result;
}

// Walks the table and not the hash, because a hash has no fixed order and the names should come in
// the order of the rows.
QStringList SystemValueNames()
{
    QStringList names;
    for (const SystemValueRow &row : SystemValueRows)
        names << QString::fromLatin1(row.name);
    return names;
}

// Must be called when the last file changes; otherwise [lastfilecrc] goes on answering with the
// sum of the file before it.
void ClearLastFileCrc(MacroRun &run) { run.MacroLastFileCrc.clear(); }

// Reads one character at or beside the start of the selection: mode 0 is the place itself, 1 left,
// 2 right, 3 above and 4 below. The editor is only read, so the caret does not move. Whatever lies
// outside the text gives an empty text, not an error.
QString GetCaretChar(const EditorControl &editor, int mode)
{
    const EditorRange sel = editor.GetSel(true);
    // Both offset tables are indexed by the mode and must keep the same five entries in the same
    // order as the mode numbers used in the rows.
    static constexpr int lineOffset[] = {0, 0, 0, -1, 1};
    static constexpr int columnOffset[] = {0, -1, 1, 0, 0};
    // Has to come before the tables are indexed, as their bounds are not checked.
    if (mode < 0 || mode > 4)
        return QString();
    const int line = sel.startLine + lineOffset[mode], column = sel.startColumn + columnOffset[mode];
    // Covers the first line looking up, the last line looking down and column 0 looking left. A
    // step to the left does not go on to the end of the line above.
    if (line < 0 || line >= editor.LineCount() || column < 0)
        return QString();
    // The right side needs no test: mid gives an empty text when the column is at or past the end,
    // as with a shorter line above or a caret behind the last character.
    return editor.GetLine(line).mid(column, 1);
}

}
