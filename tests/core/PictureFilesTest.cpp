// The picture file rule: which names and lines name a picture, and what a file's first bytes are.
#include "PictureFiles.h"

#include <gtest/gtest.h>

namespace {

// Checks how names, text lines, pattern lists and leading bytes are told to be pictures. A table
// pairs names with expected answers for one parameterised test, and the other tests call
// PictureFiles directly on literals, so nothing here touches the disk.
struct NameCase {
    const char *name;
    bool picture;
};

class PictureFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureFileNames, AnswersWithoutRegardToCase)
{
    EXPECT_EQ(PictureFiles::IsPictureFileName(QLatin1String(GetParam().name)), GetParam().picture);
}

// A dot and a known extension are both needed: "png" lacks the dot and "Rocks." lacks the letters.
INSTANTIATE_TEST_SUITE_P(Names, PictureFileNames,
                         ::testing::Values(NameCase{"RocksElements.png", true}, NameCase{"ROCKS.PNG", true},
                                           NameCase{"Rocks.pcx", true}, NameCase{"old/Rocks.PcX", true},
                                           NameCase{"photo.JPEG", true}, NameCase{"Rocks.pngx", false},
                                           NameCase{"graphicsinfo.conf", false}, NameCase{"png", false},
                                           NameCase{"Rocks.", false}, NameCase{"", false}));

TEST(PictureFileLines, AnExtensionMustEndItsWord)
{
    EXPECT_TRUE(PictureFiles::MentionsPictureFile(QStringLiteral("rock:\t\tRocksElements.png")));
    EXPECT_TRUE(PictureFiles::MentionsPictureFile(QStringLiteral("# rock: Rocks.PCX  # old")));
    EXPECT_TRUE(PictureFiles::MentionsPictureFile(QStringLiteral("a: b.png.pcx")));
    EXPECT_FALSE(PictureFiles::MentionsPictureFile(QStringLiteral("rock.xpos: 4")));
    EXPECT_FALSE(PictureFiles::MentionsPictureFile(QStringLiteral("name: My.pngset")));
    // The word goes on after ".tiff", so a match on the extension's first letters is not enough.
    EXPECT_FALSE(PictureFiles::MentionsPictureFile(QStringLiteral("name: the.tiffany")));
}

TEST(PictureFileLists, PngAndPcxComeFirst)
{
    const QStringList patterns = PictureFiles::Patterns();
    ASSERT_GE(patterns.size(), 2);
    EXPECT_EQ(patterns.mid(0, 2), (QStringList{"*.png", "*.pcx"}));
    // The space after *.pcx requires a further pattern to follow the first two.
    EXPECT_TRUE(PictureFiles::DialogFilter().startsWith(QLatin1String("Pictures (*.png *.pcx ")));
}

TEST(PictureFileContent, PngPcxAndOther)
{
    // The length is given because the bytes hold zeros, at which a plain C string would end.
    EXPECT_EQ(PictureFiles::KindOfContent(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), PictureFiles::Kind::Png);
    EXPECT_EQ(PictureFiles::KindOfContent(QByteArray("\x0a\x05\x01\x08", 4)), PictureFiles::Kind::Pcx);
    // Differs from the PCX bytes above in the third byte alone, so a leading 0x0A does not settle
    // the kind.
    EXPECT_EQ(PictureFiles::KindOfContent(QByteArray("\x0a\x05\x07\x08", 4)), PictureFiles::Kind::Other);
    EXPECT_EQ(PictureFiles::KindOfContent(QByteArray("GIF89a")), PictureFiles::Kind::Other);
    EXPECT_EQ(PictureFiles::KindOfContent(QByteArray()), PictureFiles::Kind::Other);
}

}
