// Around the lines of a run: quote protection, the forward scans over skipped blocks, comment
// skipping, the editor checks of the cursor and find words, the watch list and the two questions.
#pragma once
#include "MacroContext.h"

namespace Macro {

// Blanks inside double quotes become "|" and the quotes vanish, so a quoted text is one word; then one
// pass turns "  " into " ". A text without quotes comes back unchanged. Unpaired quotes set MacroError
// and give "".
QString ProtectQuotedText(MacroRun &run, const QString &text);

// The forward scans from the line after the current one: a false If to its Else or EndIf, an
// unmatched Case to the next Case or EndCase, an ExitSub past its EndSub. The current line becomes
// the one before the end word, since the driver adds one after every line.
void CheckIfBlock(MacroRun &run);
void CheckCaseBlock(MacroRun &run);
void SkipSubBody(MacroRun &run);
// The scans as the If, Else, And and Case words make them: with SystemSafe on, every file or program
// word of a skipped line still asks its question, as on a line the If or Case switches off.
void SkipFalseIf(MacroContext &ctx);
void SkipUnmatchedCase(MacroContext &ctx);

// A line the driver runs: neither empty nor a "#" comment.
inline bool IsCodeLine(const QString &line) { return !line.isEmpty() && !line.startsWith(u'#'); }

// The driver's step to the next line: from `current` (the line after the one that ran, or after the
// line a jump stored), over empty and "#" lines, stored as MacroCurrentLine; the stop flag at the end
// of the code. Inline where the loaded lines know their next code line: it runs after every line.
void ScanCommentLines(MacroRun &run, bool &stopFlag);
// The first code line from `from` on as the loaded lines know it; -1 where the scan must look (the
// end of the code, a line outside it).
inline qint32 KnownCodeLineFrom(const MacroRun &run, qint32 from)
{
    if (from < 0 || from >= run.MacroLineCount || size_t(from) >= run.MacroLines.size()) [[unlikely]]
        return -1;
    return run.MacroLines[size_t(from)].nextCode;
}
// The code line after line `line` as the loaded lines know it (MacroLine::following); none where the
// scan must look.
inline MacroLine *NextLineAfter(MacroRun &run, qint32 line)
{
    return size_t(line) < run.MacroLines.size() ? run.MacroLines[size_t(line)].following() : nullptr;
}
inline qint32 SkipCommentLinesFrom(MacroRun &run, bool &stopFlag, qint32 current)
{
    const qint32 next = KnownCodeLineFrom(run, current);
    if (next < 0) [[unlikely]] {
        run.MacroCurrentLine = current;
        ScanCommentLines(run, stopFlag);
        return run.MacroCurrentLine;
    }
    run.MacroCurrentLine = next;
    return next;
}
// The same from MacroCurrentLine.
inline void SkipCommentLines(MacroRun &run, bool &stopFlag)
{
    SkipCommentLinesFrom(run, stopFlag, run.MacroCurrentLine);
}

// The closing word of the If's scan, which a line's scanKind holds after one.
inline constexpr char IfScanEnd[] = "endif";
// A false If that ran before from the same line: where its scan ended, when that scan found no error
// and, with SystemSafe on, no word that asks on the lines it skipped. False: SkipFalseIf must scan.
inline bool SkipFalseIfAgain(MacroContext &ctx, const MacroLine &line)
{
    MacroRun &run = ctx.run;
    if (line.scanKind != IfScanEnd || line.scanFrom != run.MacroCurrentLine || line.scanError
        || (line.scanAsks != 0 && ctx.g.settings.SafeSystemBASIC))
        return false;
    run.MacroCurrentLine = line.scanEnd;
    return true;
}

enum class CursorDirection { Up = 1, Down = 2 };
// True (with MacroError) when the move would leave the text.
bool CheckCursorMove(MacroRun &run, const EditorControl &editor, CursorDirection direction);

// "set" before a find, "comp" after it: MacroLastFindResult says whether the selection moved.
void SelectionSetOrCompare(MacroRun &run, const EditorControl &editor, const QString &mode);
QString GetEditorSelectedText(const EditorControl &editor);
QString GetEditorCurrentLine(const EditorControl &editor);

// The watch list's entries: variables, labels, then the run's results.
QStringList WatchListLines(const MacroRun &run, const MacroKeep &keep);
void ShowWatchList(MacroContext &ctx);

// Asks message 8 before a changed document of a package run is replaced; "Cancel" sets MacroError.
void ConfirmCloseChangedDoc(MacroContext &ctx);
// With SystemSafe on, asks message 58 before a file operation; anything but "Continue" stops the run.
bool CheckFileProtection(MacroContext &ctx);

}
