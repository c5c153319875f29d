// The default preview sheet that the build draws for the program folder.
#include <FreeImage.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "Z_freeimage.h"

namespace {

// Loads the sheet the build drew, paints it through Z_freeimage into a QImage and cuts 16 by 16
// tiles out of that, 25 to a row, to check that the chosen element codes look different from one
// another.
TEST(DefaultSheet, HasATileForEveryElementAndFamiliesDiffer)
{
    const QByteArray path = QFile::encodeName(QStringLiteral(QUARLIND_DEFAULT_SHEET));
    FIBITMAP *bitmap = FreeImage_Load(FIF_GIF, path.constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    const int width = int(FreeImage_GetWidth(bitmap)), height = int(FreeImage_GetHeight(bitmap));
    EXPECT_EQ(width, 25 * 16);
    // The codes run from 0 to 1596, so 64 rows (1600 tiles, 1024 pixels) are the least that
    // passes.
    EXPECT_GE(height / 16 * 25, 1597);
    QImage sheet(width, height, QImage::Format_RGB32);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&sheet);
        EXPECT_TRUE(Z_freeimage::DrawImage(bitmap, painter, 0, 0, width, height));
    }
    FreeImage_Unload(bitmap);
    // Code 361, for example, is column 11 of row 14, so its tile starts at (176, 224).
    const auto tile = [&sheet](int code) { return sheet.copy((code % 25) * 16, (code / 25) * 16, 16, 16); };
    // empty space, sand, wall, rock, emerald, steel wall, player 1, custom 1, custom 2
    const int codes[] = {0, 1, 2, 4, 6, 13, 80, 360, 361};
    for (size_t i = 0; i < std::size(codes); ++i)
        for (size_t j = i + 1; j < std::size(codes); ++j)
            EXPECT_NE(tile(codes[i]), tile(codes[j])) << codes[i] << " and " << codes[j];
    EXPECT_EQ(tile(0).pixel(8, 8), qRgb(0, 0, 0));
}

}
