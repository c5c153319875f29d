// The map element list and the preview sheet's tiles.
#include "MakePreview.h"

#include "FileIO.h"
#include "GamePlaces.h"
#include "MiscFunctions.h"
#include "PictureFiles.h"
#include "PreviewSheet.h"
#include "Z_freeimage.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <algorithm>
#include <limits>

namespace MakePreview {

namespace {

// Paints element tiles onto a preview sheet and reads the element names that go with the tile
// codes. PaintTiles sends the draws in order through one ElementTiles, which looks up each PCX
// file in the given folders, decodes it once and keeps the picture for later draws. A draw's
// 32-pixel square is halved and lands where its code puts it on the sheet, so of two draws with
// the same code the later one stays. GamePictureFolders builds a folder list for that search from
// the game's settings.
constexpr int SourceTile = 32;
constexpr int Tile = PreviewSheet::TileSize;

// Each output pixel is the rounded mean of a 2 × 2 block of the square at (left, top).
void paintReduced(QImage &sheet, QPoint origin, const QImage &picture, int left, int top)
{
    // Nothing is checked here: DrawElementTile must first have checked the bounds and made the
    // sheet 32-bit, or the QRgb pointer would write over the wrong pixels.
    for (int y = 0; y < Tile; ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(picture.constScanLine(top + 2 * y)) + left;
        const auto *lower = reinterpret_cast<const QRgb *>(picture.constScanLine(top + 2 * y + 1)) + left;
        auto *out = reinterpret_cast<QRgb *>(sheet.scanLine(origin.y() + y)) + origin.x();
        for (int x = 0; x < Tile; ++x) {
            const QRgb a = upper[2 * x], b = upper[2 * x + 1], c = lower[2 * x], d = lower[2 * x + 1];
            // Adding 2 before dividing by 4 rounds to the nearest value: channel values 0, 0, 1
            // and 1 sum to 2 and give 1, where plain division would give 0.
            out[x] = qRgb((qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) / 4,
                          (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d) + 2) / 4,
                          (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d) + 2) / 4);
        }
    }
}

}

QStringList ReadMapElementNames(const ProgramPaths &paths)
{
    QByteArray bytes;
    if (!FileIO::ReadWholeFile(paths.DataFolder + QStringLiteral("mapele.ini"), bytes).ok)
        return {};
    bool numeric = false;
    const qint64 count = GetIni(paths, QStringLiteral("MapElements"), QStringLiteral("Count"), QStringLiteral("mapele"))
                             .trimmed()
                             .toLongLong(&numeric);
    // Codes start at 0, so a Count of 2 asks for three names, 0 to 2. A Count below -1 is held at
    // 0 names, and -1 stands for no usable Count.
    const int names = numeric ? int(std::clamp<qint64>(count + 1, 0, std::numeric_limits<int>::max())) : -1;
    return PreviewSheet::MapElementNames(FileIO::DecodeText(bytes, FileIO::TextEncoding::Windows1252), names);
}

ElementTiles::ElementTiles(QStringList folders) : m_folders(std::move(folders)) {}

bool ElementTiles::DrawElementTile(QImage &sheet, const PreviewScan::TileDraw &draw)
{
    auto cached = m_pictures.constFind(draw.pcxFile);
    if (cached == m_pictures.constEnd()) {
        const QString path = modFSO::FindFileInFolders(draw.pcxFile, m_folders);
        QImage picture;
        if (!path.isEmpty())
            picture = Z_freeimage::ReadPicture(path);
        // A null picture is stored too, so a missing or unreadable file is looked for only once
        // however many draws name it.
        cached = m_pictures.insert(draw.pcxFile, picture);
    }
    const QImage &picture = *cached;
    // Widened before multiplying so that a large xpos cannot overflow int and slip past the bounds
    // test. An xpos of 3 gives left 96 and needs a picture at least 128 pixels wide.
    const qint64 left = qint64(draw.xpos) * SourceTile, top = qint64(draw.ypos) * SourceTile;
    const QPoint origin = PreviewSheet::TileOrigin(draw.code);
    if (picture.isNull() || left + SourceTile > picture.width() || top + SourceTile > picture.height()
        || !sheet.rect().contains(QRect(origin, QSize(Tile, Tile))))
        return false;
    // Done after the tests, so a refused draw leaves even the sheet's format alone. The caller's
    // image is replaced, and later draws find it converted.
    if (sheet.format() != QImage::Format_RGB32)
        sheet = sheet.convertToFormat(QImage::Format_RGB32);
    paintReduced(sheet, origin, picture, int(left), int(top));
    return true;
}

QStringList GamePictureFolders(const ProgramPaths &paths, const GameFolders &game)
{
    if (game.RndExePath.isEmpty())
        return {};
    const QString gameFolder = MiscFunctions::GetFolderPart(game.RndExePath);
    QString graphics = modFSO::FindIgnoringCase(gameFolder + game.RavGfxFolder);
    // An empty result stays empty and is passed over in the search; with a slash added it would
    // become the root folder.
    if (!graphics.isEmpty() && !graphics.endsWith(u'/'))
        graphics += u'/';
    QStringList folders{PictureFiles::GamePictureFolder(gameFolder, game.RavGfxFolder), graphics};
    // Sets of the user's own lie in the game's user folder, which the game reads after its own.
    for (const QString &folder : GamePlaces::FoldersOf(paths, game, GamePlaces::Kind::Graphics))
        if (!folders.contains(folder))
            folders << folder;
    return folders;
}

int PaintTiles(QImage &sheet, const QList<PreviewScan::TileDraw> &draws, const QStringList &folders,
               const std::function<void(const PreviewScan::TileDraw &)> &painted)
{
    ElementTiles tiles(folders);
    int count = 0;
    for (const PreviewScan::TileDraw &draw : draws) {
        if (tiles.DrawElementTile(sheet, draw))
            ++count;
        // Called for draws that painted nothing as well. The test is needed because calling an
        // empty std::function throws.
        if (painted)
            painted(draw);
    }
    return count;
}

}
