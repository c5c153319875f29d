// The macro run driver.
#include "Macro.h"
#include "IMacroHost.h"
#include "MacroBlocks.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "TextFile.h"
#include "modLev.h"
#include "modWindows.h"
#include "modZip.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace Macro {

MacroSession &TheMacroSession()
{
    static MacroSession session;
    return session;
}

void ResetRun(MacroSession &session, GraphicBlockRecord &block, MacroSharedState &shared)
{
    session.run = MacroRun{};
    shared.MacroStopFlag = false;
    block.GraphicBlock = GraphicBlockValues{};
}

qint64 RandomBetween(MacroSharedState &g, qint32 low, qint32 high)
{
    // Some libraries can round the canonical draw up to 1.
    const double r = std::min(g.Random.Rnd(), std::nextafter(1.0, 0.0));
    return qint64(std::floor(r * (double(high) - low + 1) + low));
}

bool LoadMacroText(MacroRun &run, QString text)
{
    text.remove(u'\t');
    run.MacroError.clear();
    text = ProtectQuotedText(run, text);
    if (!run.MacroError.isEmpty())
        return false;
    run.MacroCodeLines = text.split(u'\n');
    for (QString &line : run.MacroCodeLines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // The driver ends the code before the last element, which is empty after a final line break.
    if (!run.MacroCodeLines.constLast().isEmpty())
        run.MacroCodeLines << QString();
    run.MacroLineCount = qint32(run.MacroCodeLines.size()) - 1;
    run.MacroWords = MacroWordList();  // it may show a line of the lines replaced here
    run.MacroLines.assign(size_t(run.MacroCodeLines.size()), MacroLine{});
    qint32 next = -1;
    for (qint32 i = run.MacroLineCount; i >= 0; --i) {
        if (IsCodeLine(std::as_const(run.MacroCodeLines)[i]))
            next = i;
        run.MacroLines[size_t(i)].nextCode = next;
    }
    for (qint32 i = 0; i <= run.MacroLineCount; ++i) {
        MacroLine &line = run.MacroLines[size_t(i)];
        line.index = i;
        line.next = KnownCodeLineFrom(run, i + 1);
        line.nextAdjacent = line.next == i + 1;
    }
    return true;
}

bool LoadMacroFile(MacroRun &run, MessageBoxFields &messages, MacroSharedState &shared, IMacroHost &host,
                   const QString &packagePath)
{
    QByteArray bytes;
    if (!modZip::ZipReadFile(messages, shared, QStringLiteral("basic.txt"), packagePath, bytes, HostZipMessages(host)))
        return false;
    return LoadMacroText(run, DecodeTextFile(bytes));
}

namespace {
MacroLine *emptyLineStep(MacroContext &, MacroLine &line) { return line.following(); }

// The line's words, row and step, as the pre-pass stores them.
void compileLine(MacroLine &line, const QString &text, const MacroCommandTable &commands)
{
    // A comment runs too where a jump or the start lands on it; an empty line has no words.
    line.step = emptyLineStep;
    if (!text.isEmpty()) {
        line.words = text.split(u' ');
        line.row = FindCommand(commands, line.words.constFirst());
        line.events = line.row && IsEventWord(line.row->word);
        line.step = line.row && line.row->quick ? line.row->quick(line) : nullptr;
        if (!line.step)
            line.step = RunLineAsWritten;
    }
    line.split = true;
}
}

bool PrePass(MacroRun &run, const MacroCommandTable &commands)
{
    bool tooMany = false;
    for (qint32 i = 0; i <= run.MacroLineCount; ++i) {
        const QString &line = run.MacroCodeLines[i];
        if (size_t(i) < run.MacroLines.size())
            compileLine(run.MacroLines[size_t(i)], line, commands);
        if (line.startsWith(u'#'))
            continue;
        if (line.contains(u"  ")) {
            Fail(run, DoubleSpacesText);
            run.MacroCurrentLine = i;
            return false;
        }
        if (!line.startsWith(u"label", Qt::CaseInsensitive) && !line.startsWith(u"sub", Qt::CaseInsensitive))
            continue;
        const QStringList words = line.split(u' ');
        if (!CheckArgCount(run, words, {1}) || !CheckNameSigil(run, words[1], true, false)) {
            run.MacroCurrentLine = i;
            return false;
        }
        if (FindName(run, words[1], NameTable::Labels) != 0) {
            Fail(run, DuplicateLabelText);
            run.MacroCurrentLine = i;
            return false;
        }
        ++run.MacroLabelCount;
        if (run.MacroLabelCount > MacroTableSize) {
            // The scan goes on: the message names the last label beyond the limit.
            tooMany = true;
            run.MacroCurrentLine = i;
            continue;
        }
        run.MacroLabels[run.MacroLabelCount] = {words[1], i};
    }
    if (tooMany)
        Fail(run, LabelLimitText);
    return !tooMany;
}

bool IsEventWord(const char *lowerWord)
{
    return std::any_of(std::begin(EventWords), std::end(EventWords),
                       [lowerWord](const char *word) { return std::strcmp(word, lowerWord) == 0; });
}

namespace {

// When the next pass of the event loop is due (the rule in Macro.h). The driver reads the clock
// through it every stride() lines; the stride grows while lines are quick and shrinks when they are
// slow, so reading it costs a quick loop next to nothing and a slow line never hides Esc.
class EventPacer {
public:
    explicit EventPacer(std::function<qint64()> clockNs) : m_clock(std::move(clockNs))
    {
        if (!m_clock) {
            m_clock = [] {
                return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
            };
        }
    }
    // Reads the clock: whether a pass is due.
    bool due()
    {
        const qint64 now = m_clock();
        const qint64 since = now - m_lastRead;
        m_lastRead = now;
        if (since < QuickNs && m_stride < MaxStride)
            m_stride *= 2;
        else if (since > SlowNs)
            m_stride = std::max(1, m_stride / 4);
        return now - m_lastPass >= EventIntervalNs;
    }
    // Lines to run before the next read.
    int stride() const { return m_stride; }
    void passed() { m_lastPass = m_lastRead = m_clock(); }

private:
    static constexpr qint64 QuickNs = 250'000, SlowNs = 1'000'000;
    static constexpr int MaxStride = 256;
    std::function<qint64()> m_clock;
    qint64 m_lastPass = 0, m_lastRead = 0;
    int m_stride = 1;
};

// The error of the current line: message 200 with the 0-based line index; the run ends.
void showError(MacroContext &ctx)
{
    ctx.host.setRunEditorVisible(true);
    ctx.host.showMessage(200, ctx.run.MacroError, QString::number(ctx.run.MacroCurrentLine));
    ctx.g.shared.MacroStopFlag = true;
    if (ctx.isTestRun())
        ctx.host.showErrorLine(ctx.run.MacroCurrentLine);
}

void stepMode(MacroContext &ctx)
{
    ctx.host.pumpEvents();
    const qint32 line = ctx.run.MacroCurrentLine;
    ctx.host.showStepLine(line);
    const QString answer = ctx.host.showMessage(201, ctx.run.MacroCodeLines.value(line), QString::number(line));
    if (answer == u"Continue") {
        ctx.host.setStepMode(false);
        ctx.host.setRunEditorVisible(false);
    } else if (answer == u"Break") {
        // The shown line still runs; the run ends before the next.
        ctx.g.shared.MacroStopFlag = true;
        ctx.host.setStepMode(false);
    }
}

// The macro editor's program, cleaned in place first: trimmed lines, single blanks outside comments,
// an empty last line.
bool loadTestProgram(MacroContext &ctx, EditorControl &program)
{
    for (int i = 0; i < program.LineCount(); ++i) {
        QString line = program.GetLine(i).trimmed();
        if (line.startsWith(u'$')) {
            Fail(ctx, VariableWithoutCommandText);
            ctx.run.MacroCurrentLine = i;
            return false;
        }
        if (!line.startsWith(u'#')) {
            while (line.contains(QStringLiteral("  ")))
                line.replace(QStringLiteral("  "), QStringLiteral(" "));
        }
        if (line != program.GetLine(i))
            program.SetLine(i, line);
    }
    if (!program.GetLine(program.LineCount() - 1).isEmpty())
        program.InsertLine(program.LineCount(), QString());
    QString text = program.Text();
    text.replace(QStringLiteral(" \t"), QStringLiteral("\t")).replace(QStringLiteral("\t "), QStringLiteral("\t"));
    return LoadMacroText(ctx.run, text);
}

// The line as the pre-pass stored it; a line that no pre-pass saw (a tool's single line) is compiled
// when it first runs. None past the code.
MacroLine *compiledLine(MacroContext &ctx, qint32 index)
{
    MacroRun &run = ctx.run;
    if (index < 0 || size_t(index) >= run.MacroLines.size())
        return nullptr;
    MacroLine &line = run.MacroLines[size_t(index)];
    if (!line.split)
        compileLine(line, std::as_const(run.MacroCodeLines)[index], ctx.commands);
    return &line;
}

// Runs the lines from MacroCurrentLine until the stop flag. Per line the quick path is the step and
// the countdown to the next look at the clock: a step that gives the next line left no error, no stop
// and no jump to read back. Test runs show each step and the watch list, so they look after every line.
template <bool TestRun>
void runLinesOf(MacroContext &ctx, EventPacer &pacer)
{
    MacroRun &run = ctx.run;
    const bool &stop = ctx.g.shared.MacroStopFlag;
    bool eventsNow = true;
    int countdown = 0;
    Q_ASSERT(quint32(run.MacroCurrentLine) <= quint32(run.MacroLineCount));
    MacroLine *line = &run.MacroLines[size_t(run.MacroCurrentLine)];
    while (!stop) {
        run.MacroCurrentLine = line->index;
        if (eventsNow || --countdown <= 0) [[unlikely]] {
            if (countdown <= 0) {
                eventsNow = pacer.due() || eventsNow;
                countdown = pacer.stride();
            }
            if (eventsNow) {
                ctx.host.pumpEvents();
                pacer.passed();
                if (stop)
                    break;
            }
        }
        if (TestRun && ctx.host.stepMode())
            stepMode(ctx);
        Q_ASSERT(line->split);
        eventsNow = line->events;
        MacroLine *const next = line->step(ctx, *line);
        if (TestRun || !next) [[unlikely]] {
            if (!run.MacroError.isEmpty())
                showError(ctx);
            const qint32 current = SkipCommentLinesFrom(run, ctx.g.shared.MacroStopFlag, run.MacroCurrentLine + 1);
            if (TestRun)
                ShowWatchList(ctx);
            if (stop)
                break;
            line = &run.MacroLines[size_t(current)];
            continue;
        }
        line = next;
    }
}

void runLines(MacroContext &ctx, EventPacer &pacer)
{
    if (ctx.isTestRun())
        runLinesOf<true>(ctx, pacer);
    else
        runLinesOf<false>(ctx, pacer);
}

// Every end of a run, after an error too: a command may have disabled the window or changed the font.
void endRun(MacroContext &ctx, const QString &workFolder)
{
    ctx.editor.SetFontName(ctx.run.MacroSavedFontName);
    ctx.editor.SetFontSize(ctx.run.MacroSavedFontSize);
    ctx.host.hideProgressBar();
    ctx.host.setRunWindowEnabled(true);
    ctx.host.setMainWindowVisible(true);
    QFile::remove(workFolder + QStringLiteral("tmp.level"));
    QFile::remove(workFolder + QStringLiteral("tmp.cust"));
    ctx.run.MacroRunning = false;
}

}

void RunProgramLine(MacroContext &ctx, qint32 index)
{
    if (MacroLine *line = compiledLine(ctx, index))
        line->step(ctx, *line);
}

bool RunMacro(MacroSession &session, const RunSetup &setup, EditorControl &editor, const QString &source)
{
    if (session.run.MacroRunning)
        return false;
    // Work files live only in the private temporary folder: without one a run would make and delete
    // "tmp.level" and "tmp.cust" in whatever folder is current, beside the user's own files.
    if (setup.workFolder.isEmpty()) {
        setup.host.showMessage(156, QDir::tempPath());
        return false;
    }
    ResetRun(session, setup.g, setup.g);
    // No level stays loaded from one run to the next: its work files go when a run ends. A caller
    // without a level of its own gets one for the run (its copy buffer then ends with the run).
    std::optional<modLev::LevelModule> runLevel;
    modLev::LevelModule *level = setup.level;
    if (!level)
        level = &runLevel.emplace(setup.g.paths.DataFolder + QStringLiteral("levelheader.ini"), setup.workFolder);
    level->LoadedLevelPath.clear();
    level->lev = modLev::LevelState{};
    // The windows an earlier run bound are closed; the current alias window stays named.
    if (setup.windows)
        modWindows::AllAliasWindows(*setup.windows, 0);
    MacroContext ctx{session.run, session.keep, setup.g, setup.host, editor, source, setup.commands, level, setup.windows};
    MacroRun &run = session.run;
    run.MacroRunning = true;
    run.MacroSavedFontName = editor.FontName();
    run.MacroSavedFontSize = editor.FontSize();

    bool loaded = false;
    if (ctx.isTestRun()) {
        EditorControl *program = setup.host.programEditor();
        loaded = program && loadTestProgram(ctx, *program);
        if (loaded && run.MacroCodeLines.join(QString()).isEmpty()) {
            endRun(ctx, setup.workFolder);
            return true;
        }
    } else {
        run.CurrentMacroPackage = source;
        loaded = LoadMacroFile(run, setup.g, setup.g, setup.host, source);
    }
    EventPacer pacer(setup.clockNs);
    if (loaded && PrePass(run, setup.commands))
        runLines(ctx, pacer);
    else if (!run.MacroError.isEmpty())
        showError(ctx);
    endRun(ctx, setup.workFolder);
    return true;
}

}
