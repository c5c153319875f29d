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
inline qint32 SkipCommentLinesFrom(MacroRun &run, bool &stopFlag, qint32 current)
{
    if (current < 0 || current >= run.MacroLineCount || size_t(current) >= run.MacroLines.size()) [[unlikely]] {
        run.MacroCurrentLine = current;
        ScanCommentLines(run, stopFlag);
        return run.MacroCurrentLine;
    }
    // Mostly the line itself: a branch, so the next line need not wait for this load.
    const qint32 next = run.MacroLines[size_t(current)].nextCode;
    if (next != current) [[unlikely]] {
        if (next < 0)
            stopFlag = true;
        else
            current = next;
    }
    run.MacroCurrentLine = current;
    return current;
}
// The same from MacroCurrentLine.
inline void SkipCommentLines(MacroRun &run, bool &stopFlag)
{
    SkipCommentLinesFrom(run, stopFlag, run.MacroCurrentLine);
}

// The closing word of the If's scan, which a line's scanKind holds after one.
inline constexpr char IfScanEnd[] = "endif";
// A false If that ran before from the same line: where its scan ended, when that scan found no error
// and no word that asks under SystemSafe on the lines it skipped (`asking`: SystemSafe is on). False:
// SkipFalseIf must scan.
inline bool SkipFalseIfAgain(MacroRun &run, const MacroLine &line, bool asking)
{
    if (line.scanKind != IfScanEnd || line.scanFrom != run.MacroCurrentLine || line.scanError
        || (asking && line.scanAsks != 0))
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
