// The map element list and the preview sheet's tiles.
#include "MakePreview.h"

#include "FileIO.h"
#include "PreviewSheet.h"
#include "Z_freeimage.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QHash>

namespace MakePreview {

namespace {

constexpr int SourceTile = 32;
constexpr int Tile = PreviewSheet::TileSize;

// Each output pixel is the rounded mean of a 2 × 2 block of the square at (left, top).
void paintReduced(QImage &sheet, QPoint origin, const QImage &picture, int left, int top)
{
    for (int y = 0; y < Tile; ++y) {
        const auto *upper = reinterpret_cast<const QRgb *>(picture.constScanLine(top + 2 * y)) + left;
        const auto *lower = reinterpret_cast<const QRgb *>(picture.constScanLine(top + 2 * y + 1)) + left;
        auto *out = reinterpret_cast<QRgb *>(sheet.scanLine(origin.y() + y)) + origin.x();
        for (int x = 0; x < Tile; ++x) {
            const QRgb a = upper[2 * x], b = upper[2 * x + 1], c = lower[2 * x], d = lower[2 * x + 1];
            out[x] = qRgb((qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) / 4,
                          (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d) + 2) / 4,
                          (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d) + 2) / 4);
        }
    }
}

}

QStringList ReadMapElementNames(const AppGlobals &g)
{
    QByteArray bytes;
    if (!FileIO::ReadWholeFile(g.DataFolder + QStringLiteral("mapele.ini"), bytes).ok)
        return {};
    bool numeric = false;
    const int count = GetIni(g, QStringLiteral("MapElements"), QStringLiteral("Count"), QStringLiteral("mapele"))
                          .trimmed()
                          .toInt(&numeric);
    return PreviewSheet::MapElementNames(FileIO::DecodeText(bytes, FileIO::TextEncoding::Windows1252),
                                         numeric ? std::max(count, -1) : -1);
}

int PaintTiles(QImage &sheet, const QList<PreviewScan::TileDraw> &draws, const QStringList &folders,
               const std::function<void(const PreviewScan::TileDraw &)> &painted)
{
    if (sheet.format() != QImage::Format_RGB32)
        sheet = sheet.convertToFormat(QImage::Format_RGB32);
    QHash<QString, QImage> pictures;  // by the name the configuration gives; null when unreadable
    int count = 0;
    for (const PreviewScan::TileDraw &draw : draws) {
        auto cached = pictures.constFind(draw.pcxFile);
        if (cached == pictures.constEnd()) {
            const QString path = modFSO::FindFileInFolders(draw.pcxFile, folders);
            QImage picture;
            if (!path.isEmpty())
                picture = Z_freeimage::ToImage(Z_freeimage::Load(path, Z_freeimage::FormatPcx).bitmap.get());
            cached = pictures.insert(draw.pcxFile, picture);
        }
        const QImage &picture = *cached;
        const qint64 left = qint64(draw.xpos) * SourceTile, top = qint64(draw.ypos) * SourceTile;
        const QPoint origin = PreviewSheet::TileOrigin(draw.code);
        if (!picture.isNull() && left + SourceTile <= picture.width() && top + SourceTile <= picture.height()
            && sheet.rect().contains(QRect(origin, QSize(Tile, Tile)))) {
            paintReduced(sheet, origin, picture, int(left), int(top));
            ++count;
        }
        if (painted)
            painted(draw);
    }
    return count;
}

}
