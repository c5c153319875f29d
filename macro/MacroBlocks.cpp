// Quote protection, block scans, comment skipping, editor checks, the watch list and run questions.
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "EditorControl.h"
#include "IMacroHost.h"
#include "MacroErrors.h"

#include <initializer_list>

namespace Macro {

QString ProtectQuotedText(MacroRun &run, const QString &text)
{
    if (!text.contains(u'"'))
        return text;
    QString out;
    out.reserve(text.size());
    bool inside = false;
    for (const QChar c : text) {
        if (c == u'"')
            inside = !inside;
        else
            out += inside && c == u' ' ? QChar(u'|') : c;
    }
    if (inside) {
        Fail(run, UnclosedQuotesText);
        return QString();
    }
    // One left-to-right pass: three blanks become two.
    return out.replace(QStringLiteral("  "), QStringLiteral(" "));
}

namespace {

// Only the word's length of the line is compared, so "ifx" begins with "if".
bool beginsWith(const QString &line, const char *word)
{
    return QStringView(line).startsWith(QLatin1StringView(word), Qt::CaseInsensitive);
}

struct BlockScan {
    std::initializer_list<const char *> endWords;
    const char *closingWord;
    const char *nestingWord;
    const char *endOfCodeError;
    const char *nestingError;
};

// Where a scan from line `from` ends: the line before its end word, or its error.
struct ScanEnd {
    qint32 line;
    const char *error = nullptr;
};

ScanEnd scanFrom(const MacroRun &run, const BlockScan &scan, qint32 from)
{
    for (qint32 i = qMax(from + 1, 0); i <= run.MacroLineCount; ++i) {
        const QString &line = run.MacroCodeLines[i];
        if (i == run.MacroLineCount && !beginsWith(line, scan.closingWord))
            return {from, scan.endOfCodeError};
        // Before the end words, so a nested "caseselect" is refused and not taken for a "case".
        if (beginsWith(line, scan.nestingWord))
            return {from, scan.nestingError};
        for (const char *end : scan.endWords) {
            if (beginsWith(line, end))
                return {i - 1};
        }
    }
    return {from};
}

// The lines do not change during a run, so the running line keeps where its scan ended: a false If
// in a loop scans once.
void scanBlock(MacroRun &run, const BlockScan &scan)
{
    MacroLine *line = run.MacroRunningLine;
    const qint32 from = run.MacroCurrentLine;
    ScanEnd end{from};
    if (line && line->scanKind == scan.closingWord && line->scanFrom == from) {
        end = {line->scanEnd, line->scanError};
    } else {
        end = scanFrom(run, scan, from);
        if (line) {
            line->scanKind = scan.closingWord;
            line->scanFrom = from;
            line->scanEnd = end.line;
            line->scanError = end.error;
            line->scanAsks = -1;
        }
    }
    if (end.error)
        Fail(run, QString::fromLatin1(end.error));
    else
        run.MacroCurrentLine = end.line;
}

// Built once: a false If in a loop scans on every pass.
const BlockScan IfScan{{"else", "endif"}, IfScanEnd, "if", "If statement without EndIf",
                       "Can't have an If statement embedded in another If statement!"};
const BlockScan CaseScan{{"case", "endcase"}, "endcase", "caseselect", "CaseSelect statement without EndCase",
                         "Can't have a CaseSelect statement embedded in another CaseSelect statement!"};
const BlockScan SubScan{{"endsub"}, "endsub", "sub", "Sub statement without EndSub",
                        "Can't have a Sub statement embedded in another Sub statement!"};

// The question of each guarded word on the lines after `from` up to the scan's end, until one is
// declined.
// The running line keeps whether its scan skipped such a word, so a false If in a loop looks once.
void askForSkippedLines(MacroContext &ctx, qint32 from)
{
    MacroRun &run = ctx.run;
    MacroLine *line = run.MacroRunningLine;
    if (line && line->scanAsks == 0)
        return;
    bool asks = false;
    qint32 i = from + 1;
    for (; i <= run.MacroCurrentLine && !ctx.g.shared.MacroStopFlag; ++i) {
        const MacroCommand *row = FindCommand(ctx.commands, std::as_const(run.MacroCodeLines)[i].section(u' ', 0, 0));
        if (row && row->guard == Guard::SystemSafe) {
            asks = true;
            CheckFileProtection(ctx);
        }
    }
    if (line && !asks && i > run.MacroCurrentLine)
        line->scanAsks = 0;
}

// The scan, then, with SystemSafe on, the questions of the skipped lines.
void skipBlock(MacroContext &ctx, const BlockScan &scan)
{
    const qint32 from = ctx.run.MacroCurrentLine;
    scanBlock(ctx.run, scan);
    if (ctx.g.settings.SafeSystemBASIC && ctx.run.MacroError.isEmpty())
        askForSkippedLines(ctx, from);
}

}

void SkipFalseIf(MacroContext &ctx)
{
    skipBlock(ctx, IfScan);
}

void SkipUnmatchedCase(MacroContext &ctx)
{
    skipBlock(ctx, CaseScan);
}

void CheckIfBlock(MacroRun &run)
{
    scanBlock(run, IfScan);
}

void CheckCaseBlock(MacroRun &run)
{
    scanBlock(run, CaseScan);
}

void SkipSubBody(MacroRun &run)
{
    scanBlock(run, SubScan);
}

void ScanCommentLines(MacroRun &run, bool &stopFlag)
{
    if (run.MacroCurrentLine >= run.MacroLineCount) {
        stopFlag = true;
        return;
    }
    // A jump may have left the line before 0.
    for (qint32 i = qMax(run.MacroCurrentLine, 0); i <= run.MacroLineCount && i < run.MacroCodeLines.size(); ++i) {
        if (IsCodeLine(std::as_const(run.MacroCodeLines)[i])) {
            run.MacroCurrentLine = i;
            return;
        }
    }
    stopFlag = true;
}

bool CheckCursorMove(MacroRun &run, const EditorControl &editor, CursorDirection direction)
{
    const int line = editor.GetSel(true).startLine;
    if (direction == CursorDirection::Up && line == 0) {
        Fail(run, CursorAboveTopText);
        return true;
    }
    if (direction == CursorDirection::Down && line == editor.LineCount() - 1) {
        Fail(run, CursorBelowEndText);
        return true;
    }
    return false;
}

void SelectionSetOrCompare(MacroRun &run, const EditorControl &editor, const QString &mode)
{
    if (mode == u"set") {
        run.MacroSavedSelection = editor.GetSel(true);
    } else if (mode == u"comp") {
        run.MacroCompSelection = editor.GetSel(true);
        const EditorRange &a = run.MacroSavedSelection, &b = run.MacroCompSelection;
        const bool same = a.startLine == b.startLine && a.startColumn == b.startColumn && a.endLine == b.endLine &&
                          a.endColumn == b.endColumn;
        run.MacroLastFindResult = same ? QStringLiteral("false") : QStringLiteral("true");
    }
}

QString GetEditorSelectedText(const EditorControl &editor)
{
    return editor.SelText();
}

QString GetEditorCurrentLine(const EditorControl &editor)
{
    return editor.GetLine(editor.GetSel(true).startLine);
}

namespace {
// The folder part of a path, up to and including its last separator.
QString folderPart(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.left(cut + 1);
}
}

QStringList WatchListLines(const MacroRun &run, const MacroKeep &keep)
{
    QStringList lines;
    for (int i = 1; i <= MacroTableSize && !run.MacroVars[i].Name.isEmpty(); ++i)
        lines << run.MacroVars[i].Name + QStringLiteral(" = ") + run.MacroVars[i].Value();
    for (int i = 1; i <= MacroTableSize && !run.MacroLabels[i].Name.isEmpty(); ++i)
        lines << run.MacroLabels[i].Name + QStringLiteral(",Line = ") + QString::number(run.MacroLabels[i].Line);
    lines << QStringLiteral("{strMacroMultiTitle} = ") + run.strMacroMultiTitle
          << QStringLiteral("{strMacroMultiLastChoice} = ") + run.strMacroMultiLastChoice
          << QStringLiteral("{intMacroMultiLastnum} = ") + QString::number(run.intMacroMultiLastnum)
          << QStringLiteral("{strMacroLastListGet} = ") + run.strMacroLastListGet
          << QString(30, u'-')
          << QStringLiteral("[LastFindResult] = ") + run.MacroLastFindResult
          << QStringLiteral("[LastFindPos] = ") + run.MacroLastFindPos
          << QStringLiteral("[LoopNumber] = ") + QString::number(run.MacroLoopNumber)
          << QStringLiteral("[LastFilePath] = ") + folderPart(run.MacroLastFilePath)
          << QStringLiteral("[LastFileName] = ") + run.MacroLastFileName
          << QStringLiteral("[LastMessageResult] = ") + run.MacroLastMessageResult
          << QStringLiteral("[LastAsk] = ") + keep.MacroLastAsk
          << QStringLiteral("[LastElement] = ") + run.MacroLastElement
          << QStringLiteral("[LastLen] = ") + run.MacroLastLen
          << QStringLiteral("[ListCount] = ") + QString::number(run.MacroListCount);
    return lines;
}

void ShowWatchList(MacroContext &ctx)
{
    if (ctx.host.watchListVisible())
        ctx.host.setWatchList(WatchListLines(ctx.run, ctx.keep));
}

namespace {
// A question asked while a package run keeps its editor hidden: the user sees the document meanwhile.
QString askWithEditorShown(MacroContext &ctx, int number, const QString &A = QString())
{
    ctx.host.setRunEditorVisible(true);
    const QString answer = ctx.host.showMessage(number, A);
    ctx.host.pumpEvents();
    ctx.host.setRunEditorVisible(false);
    return answer;
}
}

void ConfirmCloseChangedDoc(MacroContext &ctx)
{
    if (ctx.isTestRun() || !ctx.editor.Modified())
        return;
    if (askWithEditorShown(ctx, 8) == u"Cancel")
        Fail(ctx, KeptChangedFileText);
}

bool CheckFileProtection(MacroContext &ctx)
{
    if (!ctx.g.settings.SafeSystemBASIC)
        return true;
    if (askWithEditorShown(ctx, 58, ctx.keep.MacroAuthor) == u"Continue")
        return true;
    ctx.g.shared.MacroStopFlag = true;
    return false;
}

}
