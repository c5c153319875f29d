// The example media a new game gets, read back by the libraries the game reads them with.
#include "MiscFunctions.h"
#include "SdlSound.h"
#include "TempTree.h"

#include <FreeImage.h>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes each built-in example to a temporary folder and reads it back: the picture with
// FreeImage, the sound by the fields of its header, the module with the player, and the tune text
// by its keys. Each test gets its file through extract, which reports a failed write and still
// returns the path, so the reading that follows fails too.
class ExampleMedia : public ::testing::Test {
protected:
    QString extract(const char *name)
    {
        // The lower-case resource name is the whole file name, without an extension: "PCX" becomes
        // "pcx".
        const QString path = tree.at(QString::fromLatin1(name).toLower());
        const Result written = MiscFunctions::ExtractResource(QLatin1String(name), QStringLiteral("CUSTOM"), path);
        EXPECT_TRUE(written.ok) << written.reason.toStdString();
        return path;
    }
    TempTree tree;
};

TEST_F(ExampleMedia, ThePcxHoldsThreeDifferentFramesOfSixteenColours)
{
    const QByteArray path = QFile::encodeName(extract("PCX"));
    // The smart pointer unloads the bitmap on every way out, and a failed load leaves it null
    // without a call to unload.
    std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)> image(FreeImage_Load(FIF_PCX, path.constData(), 0),
                                                                  &FreeImage_Unload);
    ASSERT_TRUE(image);
    // 96 by 32 is three frames of 32 by 32 side by side; 4 bits a pixel give the sixteen colours.
    EXPECT_EQ(FreeImage_GetWidth(image.get()), 96u);
    EXPECT_EQ(FreeImage_GetHeight(image.get()), 32u);
    EXPECT_EQ(FreeImage_GetBPP(image.get()), 4u);
    QByteArray frames[3];
    for (int frame = 0; frame < 3; ++frame)
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 32; ++x) {
                BYTE index = 0;
                // Frame 2, for example, reads columns 64 to 95.
                FreeImage_GetPixelIndex(image.get(), unsigned(frame) * 32 + x, y, &index);
                frames[frame].append(char(index));
            }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
    EXPECT_NE(frames[0], frames[2]);
    // Three different frames could still include a blank one, so the first is also checked against
    // all zeros.
    EXPECT_NE(frames[0], QByteArray(32 * 32, '\0'));
}

TEST_F(ExampleMedia, TheWavIsEightBitMonoPcmAt22050Hz)
{
    const QByteArray wav = tree.read(QFileInfo(extract("WAV")).fileName());
    // The header takes 44 bytes, so the reads at fixed offsets below stay inside the data.
    ASSERT_GE(wav.size(), 44);
    const auto u16 = [&wav](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&wav](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    EXPECT_EQ(wav.left(4), "RIFF");
    // A RIFF size leaves out its own eight bytes of tag and length.
    EXPECT_EQ(u32(4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 1);      // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 22050u); // bytes a second
    EXPECT_EQ(u16(32), 1);      // block
    EXPECT_EQ(u16(34), 8);      // bits
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(40), quint32(wav.size() - 44));
}

TEST_F(ExampleMedia, TheModIsAFourChannelModuleTheMixerOpens)
{
    const QString path = extract("MOD");
    // The tag follows a 20-byte title, 31 sample records of 30 bytes, two single bytes and 128
    // bytes of order table: 20 + 930 + 2 + 128 = 1080.
    EXPECT_EQ(tree.read(QStringLiteral("mod")).mid(1080, 4), "M.K.");
    const std::unique_ptr<SoundPlayer> player = CreateModulePlayer();
    const SoundResult opened = player->open(path);
    EXPECT_TRUE(opened.ok) << opened.reason.toStdString();
}

TEST_F(ExampleMedia, TheTuneTextHoldsItsEightKeys)
{
    const QList<QByteArray> lines = tree.read(QFileInfo(extract("MODTXT")).fileName()).split('\n');
    QList<QByteArray> keys;
    for (const QByteArray &line : lines)
        if (!line.isEmpty())
            keys.append(line.left(line.indexOf(':')));
    // A list comparison, so the order of the keys counts too.
    EXPECT_EQ(keys, (QList<QByteArray>{"title_header", "title", "artist_header", "artist", "album_header", "album",
                                       "year_header", "year"}));
}

}
