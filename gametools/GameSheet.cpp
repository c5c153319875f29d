// The classic sheet: the dump's defaults under the set's lines, painted over the sheet in place.
#include "GameSheet.h"

#include "AppPaths.h"
#include "FileIO.h"
#include "MakePreview.h"
#include "MessageCatalogue.h"
#include "PreviewScan.h"
#include "PreviewSheet.h"
#include "SheetMark.h"
#include "Z_freeimage.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>

namespace GameSheet {

namespace {

// An empty path, an unreadable file and an empty file all give "". BuildClassicSheet fails on an
// empty dump but goes on with an empty set text, which leaves just the game's defaults to paint.
QString readText(const QString &path)
{
    QByteArray bytes;
    if (path.isEmpty() || !FileIO::ReadWholeFile(path, bytes).ok)
        return {};
    return FileIO::DecodeText(bytes, FileIO::DetectEncoding(bytes));
}

SheetRun failed(const QString &reason, const QString &sheetPath = {})
{
    return {Outcome::Failed, reason, sheetPath, 0};
}

}

QStringList ClassicLines(const QString &dumpText, const QString &setText)
{
    QStringList lines;
    // CR LF stands first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
    // not three with an empty one between.
    const auto split = [](const QString &text) { return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); };
    for (const QString &line : split(dumpText)) {
        const QString trimmed = line.trimmed();
        // Dump lines without "#" are dropped. Just one "#" is taken off, so " # a: b.pcx " becomes
        // "a: b.pcx", while "## a" becomes "# a".
        if (trimmed.startsWith(u'#'))
            lines.append(trimmed.mid(1).trimmed());
    }
    lines.append(split(setText));
    return lines;
}

// Paints in memory and writes last, so a failure at an earlier step leaves the present sheet file
// as it was. The cheap checks stand before the dump because that one runs the game.
SheetRun BuildClassicSheet(const ProgramPaths &paths, const GameFolders &game, Request request, const DumpRunner &dump, const Progress &progress)
{
    if (game.RndExePath.isEmpty() || !QFileInfo(game.RndExePath).isFile())
        return {Outcome::NoGame, {}, {}, 0};
    const QString sheetPath = PreviewSheet::FindSheet(paths.AppFolder, PreviewSheet::DefaultSheetName());
    if (sheetPath.isEmpty() || !QFileInfo(sheetPath).isReadable())
        return failed(QStringLiteral("The default preview sheet is missing."), sheetPath);
    switch (SheetMark::MakerOfFile(sheetPath, UserDataFolder() + QStringLiteral("sheetmark.txt"))) {
    case SheetMark::Maker::None:
        // A sheet without a maker's mark counts as the user's own. An automatic call passes over
        // it in silence, while a request gets an outcome that DrawWithProgress can tell.
        return {request == Request::OnRequest ? Outcome::UserSheet : Outcome::NotNeeded, {}, sheetPath, 0};
    case SheetMark::Maker::GameArtwork:
        if (request == Request::Automatic)
            return {Outcome::NotNeeded, {}, sheetPath, 0};
        break;
    case SheetMark::Maker::HomeMade:
        break;
    }

    const QStringList names = MakePreview::ReadMapElementNames(paths);
    if (names.isEmpty())
        return failed(QStringLiteral("The map element list (data/mapele.ini) cannot be read."), sheetPath);
    const DumpRun run = dump(GraphicsDump);
    // The output of a run that did not end in time may be cut short, so it is not read at all; the
    // empty text then leads to the failure below.
    const QString dumpText = run.endedInTime ? readText(run.outputFile) : QString();
    if (dumpText.isEmpty())
        return failed(run.reason.isEmpty() ? QStringLiteral("The game gave no list of its default pictures.") : run.reason,
                      sheetPath);
    const QStringList folders = MakePreview::GamePictureFolders(paths, game);
    // value(0) gives "" for an empty list, where at(0) would need an entry to be there.
    const QString setFolder = folders.value(0);
    const QString setText = readText(modFSO::FindFileInFolders(QStringLiteral("graphicsinfo.conf"), {setFolder}));

    QImage sheet = Z_freeimage::ReadPicture(sheetPath);
    if (sheet.isNull())
        return failed(QStringLiteral("The default preview sheet cannot be read."), sheetPath);
    const QList<PreviewScan::TileDraw> draws =
        PreviewScan::ScanElementLines(ClassicLines(dumpText, setText), names, false);
    int done = 0;
    // PaintTiles gives the number of tiles painted, while the callback counts the draws reported
    // to it, raising the count first: with 200 draws the first report is 1 of 200.
    const int tiles = MakePreview::PaintTiles(sheet, draws, folders, [&](const PreviewScan::TileDraw &) {
        if (progress)
            progress(++done, int(draws.size()));
    });
    if (tiles == 0)
        return failed(QStringLiteral("No element picture of the game was found in:\n") + setFolder, sheetPath);

    const QByteArray gif = SheetMark::Marked(Z_freeimage::QuantizedGif(sheet), SheetMark::Maker::GameArtwork);
    // The sheet read above may lie in another folder than the one written to, so from here on the
    // outcomes carry the target's path.
    const QString folder = PreviewsFolderFor(paths.AppFolder);
    const QString target = folder + PreviewSheet::DefaultSheetName();
    if (gif.isEmpty())
        return failed(QStringLiteral("The palette could not be reduced to 256 colours."), target);
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("The folder cannot be made: ") + folder, target);
    const ::Result written = FileIO::WriteFileAtomically(target, gif);
    if (!written.ok)
        return failed(written.reason, target);
    return {Outcome::Built, {}, target, tiles};
}

SheetRun DrawWithProgress(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, QWidget *parent, Request request, const DumpRunner &dump)
{
    // The null button text leaves out the cancel button, and the range 0 to 0 stands for an
    // unknown length until the first report sets the maximum.
    QProgressDialog bar(QStringLiteral("Drawing the level previews from the game's artwork..."), QString(), 0, 0, parent);
    bar.setObjectName(QStringLiteral("GameSheetProgress"));
    bar.setWindowTitle(QStringLiteral("Level Previews"));
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(0);
    // Without this the dialog would hide itself at the last tile, while the picture still has to
    // be reduced and written.
    bar.setAutoClose(false);
    bool shown = false;
    const Progress progress = [&](int done, int total) {
        if (!shown) {
            bar.show();
            shown = true;
        }
        bar.setMaximum(total);
        bar.setValue(done);
        // Lets the bar repaint during the painting. Clicks and keys stay queued, so the user can't
        // start another action in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SheetRun run = BuildClassicSheet(paths, game, request, dump, progress);
    QApplication::restoreOverrideCursor();
    bar.close();
    if (request == Request::OnRequest) {
        switch (run.outcome) {
        case Outcome::UserSheet:
            ShowMessage(box, 153, run.sheetPath);
            break;
        case Outcome::NoGame:
            ShowMessage(box, 154, QStringLiteral("Rocks'n'Diamonds' path is not set (Options, General)."));
            break;
        case Outcome::Failed:
            ShowMessage(box, 154, run.reason);
            break;
        case Outcome::Built:
            ShowMessage(box, 155, run.sheetPath, QString::number(run.tiles));
            break;
        // Not reached on request: BuildClassicSheet gives NotNeeded for automatic calls alone.
        case Outcome::NotNeeded:
            break;
        }
    }
    return run;
}

}
