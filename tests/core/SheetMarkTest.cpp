// The preview sheet's maker comment: which sheets count as made by us, and that any edit undoes it.
#include "SheetMark.h"
#include "Z_freeimage.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using SheetMark::Maker;

QByteArray sheetGif(QRgb corner)
{
    QImage sheet(400, 64, QImage::Format_RGB32);
    sheet.fill(qRgb(20, 40, 60));
    sheet.setPixel(0, 0, corner);
    return Z_freeimage::QuantizedGif(sheet);
}

TEST(SheetMarks, NameTheMakerWhileThePixelsStayAsMarked)
{
    const QByteArray plain = sheetGif(qRgb(255, 0, 0));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(SheetMark::MakerOf(plain), Maker::None);
    for (const Maker maker : {Maker::HomeMade, Maker::GameArtwork}) {
        const QByteArray marked = SheetMark::Marked(plain, maker);
        EXPECT_EQ(SheetMark::MakerOf(marked), maker);
        // Still a GIF of the same picture.
        EXPECT_EQ(Z_freeimage::ToImage(Z_freeimage::LoadFromMemory(marked, Z_freeimage::FormatGif).bitmap.get()),
                  Z_freeimage::ToImage(Z_freeimage::LoadFromMemory(plain, Z_freeimage::FormatGif).bitmap.get()));
    }
}

// A user who paints over the sheet and keeps the comment (as paint programs do) owns it from then on.
TEST(SheetMarks, AnEditedOrDamagedSheetIsNoLongerOurs)
{
    const QByteArray marked = SheetMark::Marked(sheetGif(qRgb(255, 0, 0)), Maker::HomeMade);
    const QByteArray other = sheetGif(qRgb(0, 0, 255));
    const qsizetype comment = marked.indexOf("Quarlind preview sheet: ") - 3;
    ASSERT_GT(comment, 0);
    const QByteArray repainted = other.chopped(1) + marked.mid(comment);
    EXPECT_EQ(SheetMark::MakerOf(repainted), Maker::None);
    EXPECT_EQ(SheetMark::MakerOf(marked.left(marked.size() / 2)), Maker::None);
    EXPECT_EQ(SheetMark::MakerOf(QByteArray("Quarlind preview sheet: home-made")), Maker::None);
    EXPECT_EQ(SheetMark::Marked(QByteArray("not a gif"), Maker::HomeMade), QByteArray("not a gif"));
}

// The maker of a sheet file is kept with its size and time: the next start reads the memo, and a
// sheet changed since (painted over, replaced, gone) is judged anew.
TEST(SheetMarks, AFileIsJudgedOnceUntilItChanges)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("gfx_classic.gif")), memo = dir.filePath(QStringLiteral("memo"));
    const auto write = [&sheet](const QByteArray &bytes) {
        QFile f(sheet);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const QByteArray ours = SheetMark::Marked(sheetGif(qRgb(255, 0, 0)), Maker::GameArtwork);
    ASSERT_TRUE(write(ours));
    EXPECT_EQ(SheetMark::MakerOfFile(sheet, memo), Maker::GameArtwork);

    // Kept: a memo that says otherwise for the same size and time is believed, so nothing was read.
    QFile kept(memo);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    QByteArray line = kept.readAll();
    kept.close();
    line.replace(" 2 ", " 1 ");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(line);
    kept.close();
    EXPECT_EQ(SheetMark::MakerOfFile(sheet, memo), Maker::HomeMade);

    const QByteArray repainted = sheetGif(qRgb(0, 0, 255)) + "painted over";
    ASSERT_TRUE(write(repainted));
    EXPECT_EQ(SheetMark::MakerOfFile(sheet, memo), Maker::None);
    EXPECT_EQ(SheetMark::MakerOfFile(sheet + QStringLiteral(".gone"), memo), Maker::None);
}

}
