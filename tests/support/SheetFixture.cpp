// The test sheet and the plain box recorder.
#include "SheetFixture.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Swaps the plain-message seam for a recorder and draws a 400 x 128 pixel GIF of 200 code tiles,
// 25 across and 8 down. SheetColour supplies both the file's palette and the value a test expects,
// so the two agree by construction.
RecordedBoxes::RecordedBoxes()
    : m_seam(TheProcessState().seams.plainMessage,
             [this](PlainMessages::Icon icon, const QString &title, const QString &text) {
                 boxes.append({icon, title, text});
             })
{
}

// Red equals the code, so no two codes share a colour: code 199 gives (199, 56, 113), as 1393 %
// 256 is 113.
QRgb SheetColour(int code)
{
    return qRgb(code, 255 - code, (code * 7) % 256);
}

void WriteTestSheet(const QString &path, bool reversed)
{
    FIBITMAP *bitmap = FreeImage_Allocate(25 * 16, 8 * 16, 8);
    RGBQUAD *palette = FreeImage_GetPalette(bitmap);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = SheetColour(i);
        palette[i].rgbRed = BYTE(qRed(colour));
        palette[i].rgbGreen = BYTE(qGreen(colour));
        palette[i].rgbBlue = BYTE(qBlue(colour));
    }
    for (int code = 0; code < SheetCodes; ++code) {
        // Code 27 lands in column 2, row 1: left 32, top 16.
        const int left = (code % 25) * 16, top = (code / 25) * 16;
        for (int y = 0; y < 16; ++y) {
            // FreeImage keeps its rows bottom-up.
            BYTE *row = FreeImage_GetScanLine(bitmap, 8 * 16 - 1 - (top + y));
            for (int x = 0; x < 16; ++x)
                row[left + x] = BYTE(reversed ? SheetCodes - 1 - code : code);
        }
    }
    QDir().mkpath(QFileInfo(path).path());
    FreeImage_Save(FIF_GIF, bitmap, QFile::encodeName(path).constData(), 0);
    FreeImage_Unload(bitmap);
}
