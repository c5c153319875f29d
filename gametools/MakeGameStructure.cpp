// The steps of Finish: the game's folders, its configuration files with the game's default data
// merged in, the example media and the extra files, in a fixed order.
#include "MakeGameStructure.h"

#include "FileIO.h"
#include "MiscFunctions.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// One line of a text: where it starts, and where the next one starts (after its line feed).
struct LineSpan {
    // For a last line without a line feed, next is the text's size, so it can always be used as a
    // cut position.
    qsizetype start = -1, next = -1;
    bool found() const { return start >= 0; }
};

// The first line the test accepts, in a text or in its UTF-8 bytes.
template <typename View, typename Test>
LineSpan findLine(View text, const Test &accepts)
{
    // An empty text has no lines, so nothing is found even if the test would accept an empty line.
    // A carriage return before the line feed is still part of the line that the test sees.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(typename View::value_type('\n'), start);
        if (end < 0)
            end = text.size();
        // Without the limit, the unended text "ab" would give 3 as the next start, past its size
        // of 2, and MergeDump's sliced() must not be given such a position.
        if (accepts(text.sliced(start, end - start)))
            return {start, std::min(end + 1, text.size())};
        start = end + 1;
    }
    return {};
}

LineSpan placeholderLine(const QString &text, const QString &placeholder)
{
    // The whole line has to equal the placeholder apart from blanks around it; a mention inside a
    // longer line does not count.
    return findLine(QStringView(text), [&placeholder](QStringView line) { return line.trimmed() == placeholder; });
}

QString withFinalBreak(const QString &text)
{
    // An empty text stays empty, so that no blank line appears where there was nothing.
    return text.isEmpty() || text.endsWith(u'\n') ? text : text + u'\n';
}

// Each step returns true to go on and false to stop, and writes what happened into the report. A
// failed write stops the work through done(); a failed run of the game is only noted in
// failedDumps, and the work goes on.
class Maker {
public:
    Maker(const GamePlan &plan, const DumpRunner &runDump) : m_plan(plan), m_runDump(runDump)
    {
        report.gameFolder = WizardTexts::PathToMake(plan.targetFolder, plan.shortName) + u'/';
    }

    // An empty name stands for the game folder itself. Only that call makes a missing target
    // folder, parents included, so it has to come before the subfolders.
    bool folder(const QString &relative)
    {
        const QString path = report.gameFolder + relative;
        // The user folder's levels folder is missing until the game or a tool first puts a series there.
        if (relative.isEmpty() && !QFileInfo(m_plan.targetFolder).isDir() && !QDir().mkpath(m_plan.targetFolder))
            return done({false, QStringLiteral("Couldn't make the folder.")}, QStringLiteral("make the folder"),
                        m_plan.targetFolder, QString());
        // The "/" at the end marks folders in the report's list: "graphics" is listed as the short
        // name, then "/graphics/".
        return done(FileIO::MakeFolder(path), QStringLiteral("make the folder"), path,
                    relative.isEmpty() ? relative : relative + u'/');
    }
    bool file(const QString &relative, const QByteArray &bytes)
    {
        const QString path = report.gameFolder + relative;
        return done(FileIO::WriteFileAtomically(path, bytes), QStringLiteral("write the file"), path, relative);
    }
    bool resource(const QString &name, const QString &relative)
    {
        const QString path = report.gameFolder + relative;
        return done(MiscFunctions::ExtractResource(name, QStringLiteral("CUSTOM"), path),
                    QStringLiteral("write the file"), path, relative);
    }

    // The game's output for an option, or nothing when the run gave none (recorded for the closing
    // message under the file it was for).
    std::optional<QByteArray> dump(int option, const QString &forFile)
    {
        // The checks go from the run to its result: the exit code counts only if the game ended in
        // time, and the output file is read only after code 0. An empty output file counts as a
        // failure too.
        const DumpRun run = m_runDump(option);
        QByteArray bytes;
        QString why;
        if (!run.endedInTime)
            why = run.reason.isEmpty() ? QStringLiteral("Rocks'n'Diamonds did not end by itself.") : run.reason;
        else if (run.exitCode != 0)
            why = QStringLiteral("Rocks'n'Diamonds ended with code %1.").arg(run.exitCode);
        else if (!FileIO::ReadWholeFile(run.outputFile, bytes).ok || bytes.isEmpty())
            why = QStringLiteral("Rocks'n'Diamonds gave no output in %1.").arg(run.outputFile);
        if (why.isEmpty())
            return bytes;
        report.failedDumps.append(forFile + QStringLiteral(": ") + why);
        return std::nullopt;
    }

    // Without the dump the text is written as it stands. With it, the placeholder line goes in
    // either case: the output takes its place, or, when the run gave none, it is dropped and the
    // file is still written.
    bool conf(const QString &relative, const QString &text, const QString &placeholder, bool withDump, int option)
    {
        QString merged = text;
        if (withDump) {
            const std::optional<QByteArray> output = dump(option, relative);
            merged = output ? MergeDump(text, placeholder, *output) : DropPlaceholder(text, placeholder);
        }
        return file(relative, ConfFileBytes(merged));
    }

    // An extra file holds the game's output byte for byte; without output there is no file.
    bool extra(bool ticked, int option, const QString &relative)
    {
        if (!ticked)
            return true;
        const std::optional<QByteArray> output = dump(option, relative);
        // Missing output returns true, since dump() has already recorded the reason and the later
        // steps should still run.
        return !output || file(relative, *output);
    }

    GameStructureReport report;

private:
    bool done(const Result &result, const QString &step, const QString &path, const QString &relative)
    {
        if (result.ok) {
            report.made.append(m_plan.shortName + u'/' + relative);
            return true;
        }
        // The reason is kept in one string with "^" as the separator, the same mark ClosingMessage
        // uses to join its lists.
        report.failedStep = step + QStringLiteral(":^^") + path + QStringLiteral("^^") + result.reason;
        return false;
    }

    // Both are references, so the plan and the runner have to outlive the Maker.
    const GamePlan &m_plan;
    const DumpRunner &m_runDump;
};

}

GamePlan PlanOf(const WizardModel &model)
{
    // The values are matched by position, so their order has to follow the members of GamePlan.
    return {model.TargetFolder, model.GameShortName, model.levelinfoText, model.graphicsText,
            model.soundsText, model.musicText, model.ticks};
}

GameStructureReport MakeGameStructure(const GamePlan &plan, const DumpRunner &runDump)
{
    using namespace WizardTexts;
    Maker m(plan, runDump);
    const WizardTicks &t = plan.ticks;
    // The folders come first because later steps write into them. An unticked option makes its
    // step true at once, so it never stops the run.
    const std::function<bool()> steps[] = {
        [&] { return m.folder({}) && m.folder(QStringLiteral("graphics")) && m.folder(QStringLiteral("music"))
                     && m.folder(QStringLiteral("sounds")); },
        [&] { return m.file(QStringLiteral("levelinfo.conf"), ConfFileBytes(plan.levelinfoText)); },
        [&] { return !t.pcxExample || m.resource(QStringLiteral("PCX"), QStringLiteral("graphics/example.pcx")); },
        [&] { return m.conf(QStringLiteral("graphics/graphicsinfo.conf"), plan.graphicsText, GraphicsPlaceholder,
                            t.gfxDump, GraphicsDump); },
        [&] { return !t.wavExample || m.resource(QStringLiteral("WAV"), QStringLiteral("sounds/example.wav")); },
        [&] { return m.conf(QStringLiteral("sounds/soundsinfo.conf"), plan.soundsText, SoundsPlaceholder,
                            t.sfxDump, SoundsDump); },
        [&] { return !t.modExample || (m.resource(QStringLiteral("MOD"), QStringLiteral("music/example.mod"))
                                       && m.resource(QStringLiteral("MODTXT"), QStringLiteral("music/example.txt"))); },
        [&] { return m.conf(QStringLiteral("music/musicinfo.conf"), plan.musicText, MusicPlaceholder,
                            t.musDump, MusicDump); },
        [&] { return !t.exampleLevel || m.resource(QStringLiteral("LEVEL"), QStringLiteral("001.level")); },
        [&] { return m.extra(t.helpText, HelpTextDump, QStringLiteral("helptext.conf")); },
        [&] { return m.extra(t.helpAnim, HelpAnimDump, QStringLiteral("helpanim.conf")); },
        [&] { return m.extra(t.editorSetup, EditorSetupDump, QStringLiteral("editorsetup.conf")); },
        [&] { return !t.readme || m.resource(QStringLiteral("README"), QStringLiteral("readme.txt")); },
    };
    // The first failing step ends the run. What was made before it stays on disk and is listed in
    // the report.
    for (const auto &step : steps)
        if (!step())
            break;
    return m.report;
}

WizardMessage ClosingMessage(const GameStructureReport &report, const QString &shortName)
{
    // A failed step outranks failed dumps: when both happened, only the step and the list of
    // things made are told.
    if (!report.ok())
        return {149, report.failedStep,
                report.made.isEmpty() ? QStringLiteral("nothing") : report.made.join(u'^')};
    if (!report.failedDumps.isEmpty())
        return {150, shortName, report.failedDumps.join(u'^')};
    return {111, shortName, {}};
}

// Puts the part of the output after its first "sort_priority:" line in the placeholder's place.
// With the text "a", "P", "b" on three lines, the placeholder "P" and an output of "x",
// "sort_priority: 1", "y", the result is "a", "y", "b", each ended by a line feed. Without a
// placeholder line the output goes to the end of the text.
QString MergeDump(const QString &text, const QString &placeholder, const QByteArray &output)
{
    // The output's part is decoded straight into the merged text, with no whole copy of it as text
    // between: the game's dumps run to thousands of lines, and fresh memory costs more than the save.
    const QByteArray dump = DecodeTextFileToUtf8(output);
    // Stays 0 when the output has no such line, and then all of it is merged. The plain byte
    // search runs first, so that only lines containing the words are decoded for the exact test.
    qsizetype from = 0;
    if (const LineSpan sort = findLine(QByteArrayView(dump), [](QByteArrayView line) {
            return line.contains("sort_priority:")
                   && TextOfUtf8(line.toByteArray()).trimmed().startsWith(QLatin1String("sort_priority:"));
        });
        sort.found())
        from = sort.next;
    // Only a view into dump, which therefore has to live until the text is decoded below.
    const QByteArrayView dumped = QByteArrayView(dump).sliced(from);
    const LineSpan at = placeholderLine(text, placeholder);
    const QString head = at.found() ? text.left(at.start) : withFinalBreak(text);
    const QString tail = at.found() ? withFinalBreak(text.mid(at.next)) : QString();
    // Room for the worst case: UTF-8 never decodes to more UTF-16 units than it has bytes, and the
    // 1 is for a line feed added after the output. A two-byte letter, for example, fills one unit
    // and leaves one spare.
    QString merged(head.size() + dumped.size() + 1 + tail.size(), Qt::Uninitialized);
    QChar *out = std::copy(head.cbegin(), head.cend(), merged.data());
    out = AppendTextOfUtf8(out, dumped);
    if (!dumped.isEmpty() && !dumped.endsWith('\n'))
        *out++ = u'\n';
    out = std::copy(tail.cbegin(), tail.cend(), out);
    // Cuts off the spare room, which was never initialized and would otherwise end up in the file.
    merged.truncate(out - merged.constData());
    return merged;
}

QString DropPlaceholder(const QString &text, const QString &placeholder)
{
    const LineSpan at = placeholderLine(text, placeholder);
    // The line goes together with its line feed, so no blank line is left: "a", "P", "b" becomes
    // "a", "b".
    return at.found() ? text.left(at.start) + withFinalBreak(text.mid(at.next)) : withFinalBreak(text);
}

QByteArray ConfFileBytes(const QString &text)
{
    // The four configuration files pass through here and share this form; the extra files do not,
    // as they keep the game's bytes.
    TextFileForm form;
    form.encoding = FileIO::TextEncoding::Windows1252;
    form.lineEnd = LineEnd::CRLF;
    return EncodeTextFile(text, form);
}
