// Starting the game from its folder and bringing its output back into the current document.
#include "MiscFunctions_game.h"

#include "EditorControl.h"
#include "FileIO.h"
#include "GameSwap.h"
#include "MessageCatalogue.h"
#include "TextFile.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace MiscFunctions {

namespace {

// Same order as the options 1 to 6.
const char *const DumpNames[] = {"GraphicInfo.conf", "SoundsInfo.conf", "MusicInfo.conf",
                                 "HelpText.conf", "HelpAnim.conf", "EditorSetup.conf"};

// Games since 4.3.5.0 print their problems on standard output; they belong in the error log too.
void collectProblemLines(const QString &outputFolder)
{
    const QString errorPath = outputFolder + QStringLiteral("stderr.txt");
    QByteArray output;
    // Works on the files the finished run left: each problem line is trimmed, which also drops a
    // carriage return, and gets a single line feed.
    if (FileIO::ReadWholeFile(outputFolder + QStringLiteral("stdout.txt"), output).ok) {
        QByteArray problems;
        for (const QByteArray &line : output.split('\n')) {
            const QByteArray text = line.trimmed();
            if (text.startsWith("[WARN]") || text.startsWith("[ERROR]") || text.startsWith("[FATAL]"))
                problems += text + '\n';
        }
        QFile errors(errorPath);
        // Opening for append creates a missing file, so it is opened only when there is something
        // to add.
        if (!problems.isEmpty() && errors.open(QIODevice::Append))
            errors.write(problems);
    }
    // Comes after the appending, so an error file that was empty but has just received problem
    // lines is kept. ShowRndErrorLog takes a missing file to mean that there is no log.
    if (QFileInfo(errorPath).exists() && QFileInfo(errorPath).size() == 0)
        QFile::remove(errorPath);
}

// Sets the editor's find options aside so that the user's match-case and whole-word choices cannot
// change what a clean-up removes.
class PlainFind {
public:
    // The copy is taken in the initialiser list, before the body resets the options; the other way
    // round the user's choices would be lost.
    explicit PlainFind(EditorGlobals &globals) : m_globals(globals), m_saved(globals.Options)
    {
        m_globals.Options = FindOptions{};
    }
    // Runs on every way out of the scope, so an early return cannot leave the user with default
    // options.
    ~PlainFind() { m_globals.Options = m_saved; }

private:
    EditorGlobals &m_globals;
    FindOptions m_saved;
};

// The base of the game folder above the document's "graphics" folder (the last one), ending in "/";
// "" when the folder has none.
QString soundBase(const QString &currentFolder)
{
    QString folder = modFSO::ToInternalPath(currentFolder);
    // The slash lets a folder that is itself "graphics" match the search below, which wants a
    // slash on both sides.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // Taking the last match matters when "graphics" occurs twice in the path.
    // "D:/Game/graphics/set_a/" gives "D:/Game/", the slash before "graphics" being kept by the +
    // 1.
    const qsizetype at = folder.lastIndexOf(QStringLiteral("/graphics/"), -1, Qt::CaseInsensitive);
    return at < 0 ? QString() : folder.left(at + 1);
}

}

// No dump gets mode 4: option 3 stays 3, option 4 becomes 5 and option 6 becomes 7.
int DumpDocumentMode(int option) { return option >= 4 ? option + 1 : option; }

void StripDumpComments(EditorControl &editor, int fromLine)
{
    // Lines count from 0, so with fromLine 3 a text of three lines or fewer has nothing to clean.
    if (editor.LineCount() <= fromLine)
        return;
    PlainFind plain(editor.Globals());
    editor.ExecuteCmd(EditorCommand::DocumentStart);
    editor.ExecuteCmd(EditorCommand::SetFindText, QStringLiteral("# "));
    editor.ExecuteCmd(EditorCommand::SetReplaceText, QString());
    // The caret has to be on the first line to clean before the selection is extended to the end,
    // because the replacement touches the selection only. That is how the earlier lines keep their
    // "# ".
    editor.ExecuteCmd(EditorCommand::GoToLine, fromLine);
    editor.ExecuteCmd(EditorCommand::DocumentEndExtend);
    editor.ExecuteCmd(EditorCommand::ReplaceInSelection);
}

ProcessResult RunRnd(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, int option, bool keepMainEnabled,
                     int timeLimitMs)
{
    // The default host answers every call by doing nothing. It can be a local because the run is
    // over when the call below returns.
    GameHost none;
    return RunRnd(paths, box, game, none, option, keepMainEnabled, timeLimitMs);
}

QString RndOutputFolder(const ProgramPaths &paths, const GameFolders &game)
{
    return GameOutputFolder(paths, GetFolderPart(RndExecutable(game)));
}

ProcessResult RunRnd(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host, int option,
                     bool keepMainEnabled, int timeLimitMs)
{
    // Stands before the checks, so playback stops even when the run is then refused.
    host.StopAllPlayback();
    ProcessResult refused;
    if (!CheckRndPath(box, game))
        return refused;
    if (game.RndRunning || option > 10) {
        refused.error = QStringLiteral("Rocks'n'Diamonds is already running.");
        return refused;
    }
    const QString executable = RndExecutable(game);
    const QString gameFolder = GetFolderPart(executable);
    // Changes the current folder of the whole program, not just of the game, so it has to be
    // changed back after the run.
    ChangeToFolder(gameFolder);
    const bool plain = option <= 0;
    // splitCommand cuts the entry at spaces and keeps a double-quoted part together as one
    // argument.
    const QStringList arguments = plain ? QStringList() : QProcess::splitCommand(game.RndOptions[size_t(option)]);
    const QString output = RndOutputFolder(paths, game);

    ProcessSetup setup;
    setup.workingFolder = gameFolder;
    // collectProblemLines, RunRndWithLog and ShowRndErrorLog read these two files by the same
    // names, so a change here has to be made there too.
    setup.outputFile = output + QStringLiteral("stdout.txt");
    setup.errorFile = output + QStringLiteral("stderr.txt");
    setup.timeLimitMs = timeLimitMs;
    // Set before the wait and cleared after it, so a call that arrives while the game runs is
    // turned away above.
    game.RndRunning = true;
    host.SetGameEntriesEnabled(false);
    if (plain && !keepMainEnabled)
        host.SetMainEnabled(false);
    const ProcessResult result = ShellAndWait(executable, arguments, WindowNormal, setup);
    // The same condition as before the run, so the window is enabled again exactly when it was
    // disabled. Enabling comes before the focus call because a disabled window cannot take the
    // focus.
    if (plain && !keepMainEnabled) {
        host.SetMainEnabled(true);
        host.FocusCurrentEditor();
    }
    game.RndRunning = false;
    host.SetGameEntriesEnabled(true);

    collectProblemLines(output);
    if (!result.started)
        ShowMessage(box, 144, executable, result.error);
    // Only a plain run goes back to the document's folder here; after a dump RunRndWithLog does it
    // itself.
    if (plain)
        ChangeToFolder(host.Document().currentFolder());
    return result;
}

void RunRndWithLog(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host, int option)
{
    // The range check also guards the DumpNames lookups below, which use option - 1 as their
    // index.
    if (!CheckRndPath(box, game) || option < 1 || option > 6)
        return;
    EditorControl *editor = host.CurrentEditor();
    if (!editor)
        return;
    // Asked before the game starts, since the dump will replace the text; Cancel leaves without a
    // run.
    if (editor->Modified()) {
        ShowMessage(box, 8);
        if (box.MsgResult == QLatin1String("Cancel"))
            return;
    }
    const ProcessResult run = RunRnd(paths, box, game, host, option, false);
    ChangeToFolder(host.Document().currentFolder());
    if (!run.started)
        return;  // already told
    const QString dump = RndOutputFolder(paths, game) + QStringLiteral("stdout.txt");
    QByteArray printed;
    FileIO::ReadWholeFile(dump, printed);
    // The first reason that applies is the one shown: an abnormal end, then a non-zero exit code,
    // then output that is empty or only white space. The editor is not touched until all three are
    // ruled out.
    QString why;
    if (!run.ok())
        why = QStringLiteral("The game ended abnormally: %1").arg(run.error);
    else if (run.exitCode != 0)
        why = QStringLiteral("The game ended with exit code %1.").arg(run.exitCode);
    else if (printed.trimmed().isEmpty())
        why = QStringLiteral("The game printed nothing.");
    if (!why.isEmpty()) {
        ShowMessage(box, 145, QLatin1String(DumpNames[option - 1]), why);
        return;
    }
    if (!editor->OpenFile(dump).ok) {
        ShowMessage(box, 145, QLatin1String(DumpNames[option - 1]), QStringLiteral("Couldn't read %1.").arg(dump));
        return;
    }
    // The text now differs from the document's file until it is saved.
    editor->SetModified(true);
    host.SetEditorMode(DumpDocumentMode(option));
    StripDumpComments(*editor);
    editor->ExecuteCmd(EditorCommand::DocumentStart);
}

void ShowRndErrorLog(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host)
{
    if (!CheckRndPath(box, game))
        return;
    EditorControl *editor = host.CurrentEditor();
    if (!editor)
        return;
    const QString log = RndOutputFolder(paths, game) + QStringLiteral("stderr.txt");
    if (!QFileInfo(log).isFile()) {
        ShowMessage(box, 33);
        return;
    }
    // Asked only once a log is known to exist, so nobody has to decide about unsaved text for
    // nothing.
    if (editor->Modified()) {
        ShowMessage(box, 8);
        if (box.MsgResult == QLatin1String("Cancel"))
            return;
    }
    const Result read = editor->OpenFile(log);
    if (!read.ok) {
        ShowMessage(box, 131, log, read.reason);
        return;
    }
    // The document keeps its own file while its text is now the log, so it counts as changed.
    editor->SetModified(true);
    host.SetEditorMode(0);
    editor->ExecuteCmd(EditorCommand::DocumentStart);
}

bool OfferFastLaunchRestore(const ProgramPaths &paths, MessageBoxFields &box, const QString &soundBaseFolder)
{
    GameHost noDocuments;
    return OfferFastLaunchRestore(paths, box, noDocuments, soundBaseFolder);
}

bool OfferFastLaunchRestore(const ProgramPaths &paths, MessageBoxFields &box, GameHost &host, const QString &soundBaseFolder)
{
    const QString record = GameSwap::RecordPath(paths);
    // The steps come from the record first; folders found on disk without one are added below, in
    // the same form FastLaunch records them, so that one restore handles both.
    std::vector<GameSwap::Step> steps = GameSwap::ReadRecord(record);
    // Folders set aside with no record (Quarlind was killed before it could write one, or the user
    // renamed them) are offered too: putting them back deletes nothing.
    if (!soundBaseFolder.isEmpty())
        for (const char *name : {"sounds", "music"}) {
            const QString from = soundBaseFolder + QLatin1String(name);
            const QString to = soundBaseFolder + QStringLiteral("_qld_") + QLatin1String(name);
            // A folder the record already lists must not be added again, or its renaming would be
            // undone twice.
            const bool listed = std::any_of(steps.begin(), steps.end(), [&to](const GameSwap::Step &s) { return s.to == to; });
            if (!listed && QFileInfo(to).isDir())
                steps.push_back({GameSwap::Step::Rename, from, to});
        }
    const QString swapped = GameSwap::Describe(steps);
    // Nothing is left to put back, so a leftover record is removed and a launch may go ahead.
    if (swapped.isEmpty()) {
        QFile::remove(record);
        return true;
    }
    ShowMessage(box, 147, swapped);
    // Every other answer leaves the files swapped and the record in place, and the false makes
    // FastLaunch stop.
    if (box.MsgResult != QLatin1String("Restore"))
        return false;
    // Restore is given only the path of the record, so folders added above have to be written into
    // it first.
    const Result written = GameSwap::WriteRecord(record, steps);
    if (!written.ok) {
        ShowMessage(box, 148, record, written.reason);
        return false;
    }
    const GameSwap::RestoreReport report = GameSwap::Restore(record);
    // A failure is reported with 146 and takes precedence; a full restore that kept some files
    // aside gets 175, and a plain success shows nothing.
    if (!report.ok())
        ShowMessage(box, 146, QStringLiteral("put everything back."), report.describe());
    else if (!report.kept.isEmpty())
        ShowMessage(box, 175, report.describe());
    // Told after a partial failure too, because some files may have been put back all the same.
    host.FilesPutBack(report.filesPutBack);
    return report.ok();
}

void FastLaunch(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host, bool setSoundsAside,
                RandomSource &random)
{
    if (!CheckRndPath(box, game))
        return;
    EditorControl *editor = host.CurrentEditor();
    EditorControl *buffer = host.ScratchEditor();
    if (!editor || !buffer)
        return;
    if (editor->SelText().isEmpty()) {
        ShowMessage(box, 30);
        return;
    }
    if (host.CurrentTabCaption() == host.Document().emptyCaption()) {
        ShowMessage(box, 38);
        return;
    }
    const EditorRange selected = editor->GetSel();
    // Widens the selection to start at column 0 of its first line and reach column 255 of its
    // last, so that a block selected from the middle of a line still begins with the whole line.
    editor->SetSel({selected.startLine, 0, selected.endLine, 255, false});
    buffer->SetText(editor->SelText());
    int headers = 0;
    // Looks at the first 21 lines at most, 0 to 20, and at fewer in a shorter document.
    for (int line = 0; line <= 20 && line < editor->LineCount(); ++line) {
        const QString text = editor->GetLine(line);
        for (const QLatin1String key : {QLatin1String("name:"), QLatin1String("sort_priority:")})
            if (text.startsWith(key)) {
                // Each line goes in at the top, so the one found later ends up first: with "name:"
                // above "sort_priority:" in the document, the test file starts with
                // "sort_priority:".
                buffer->InsertLine(0, text);
                ++headers;
            }
    }
    if (headers < 2) {
        ShowMessage(box, 31);
        return;
    }

    // Empty when the sounds are to stay, which skips the folder loop below. The offer that follows
    // gets the sound base in either case, since an earlier launch may have moved the folders.
    const QString base = setSoundsAside ? soundBase(host.Document().currentFolder()) : QString();
    // An earlier launch has to be settled first: the record has one fixed path, and the first
    // recordStep would overwrite it and lose where the earlier files went.
    if (!OfferFastLaunchRestore(paths, box, host, soundBase(host.Document().currentFolder())))
        return;

    const QString record = GameSwap::RecordPath(paths);
    const QString document = modFSO::ToInternalPath(host.Document().currentPath());
    TextFileForm form = editor->FileForm();
    // Encoded in the form of the document's file and before anything on disk changes.
    const QByteArray testFile = EncodeTextFile(buffer->Text(), form);
    std::vector<GameSwap::Step> steps;
    // Each step is recorded before it is made, so a record never misses a change on disk.
    const auto recordStep = [&](GameSwap::Step step) {
        // The record is rewritten with the whole list each time, so it can be restored from after
        // any step.
        steps.push_back(std::move(step));
        return GameSwap::WriteRecord(record, steps);
    };
    // The last step recorded may not have been made when this runs, for instance when a rename
    // failed right after its record was written.
    const auto stop = [&](const QString &what, const QString &why) {
        const GameSwap::RestoreReport report = GameSwap::Restore(record);
        ShowMessage(box, 146, what + QStringLiteral(" (") + why + QStringLiteral(")."), report.describe());
    };

    const QString setAside = GameSwap::FreeSetAsideName(document, random);
    Result step = recordStep({GameSwap::Step::Rename, document, setAside});
    // Nothing on disk has changed yet except perhaps the record itself, so removing that is enough
    // and no restore is needed.
    if (!step.ok) {
        QFile::remove(record);
        ShowMessage(box, 146, QStringLiteral("write its record ") + record, step.reason);
        return;
    }
    QFile original(document);
    // QFile::rename does not overwrite an existing file, so a name taken in the meantime makes
    // this fail instead of losing a file.
    if (!original.rename(setAside))
        return stop(QStringLiteral("set aside ") + document, original.errorString());
    // The size and checksum of the exact bytes are recorded before the file is written. A failed
    // record skips the writing, and both failures are reported by the same stop.
    step = recordStep({GameSwap::Step::TestFile, document, {}, testFile.size(), GameSwap::Crc(testFile)});
    if (step.ok)
        step = FileIO::WriteFileAtomically(document, testFile);
    if (!step.ok)
        return stop(QStringLiteral("write the test file ") + document, step.reason);
    if (!base.isEmpty())
        for (const char *name : {"sounds", "music"}) {
            const QString from = base + QLatin1String(name);
            // OfferFastLaunchRestore builds the same names to find folders left behind, so the two
            // must stay alike: "D:/Game/sounds" becomes "D:/Game/_qld_sounds".
            const QString to = base + QStringLiteral("_qld_") + QLatin1String(name);
            // A game without this folder is no failure; it is passed over and leaves no step in
            // the record.
            if (!QFileInfo(from).isDir())
                continue;
            step = recordStep({GameSwap::Step::Rename, from, to});
            if (step.ok && !QDir().rename(from, to))
                step = {false, QStringLiteral("the folder can't be renamed")};
            if (!step.ok)
                return stop(QStringLiteral("set aside ") + from, step.reason);
        }

    // The result is not looked at, because the files have to be put back whether the game started
    // or not. As a plain run it keeps the main window disabled while the test file stands in for
    // the document.
    RunRnd(paths, box, game, host, 0, false);

    // Only the file on disk was swapped; the editor kept the document's full text throughout.
    const GameSwap::RestoreReport report = GameSwap::Restore(record);
    if (!report.ok() || !report.kept.isEmpty())
        ShowMessage(box, 146, QStringLiteral("put everything back."), report.describe());
    host.FocusCurrentEditor();
    editor->ExecuteCmd(EditorCommand::LineStart);
}

}
