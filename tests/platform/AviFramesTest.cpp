// AVI frames through FFmpeg: raw and MJPEG videos written here, dropped frames, the stream checks in
// their order, and files that hold no usable video.
#include "AviFixtures.h"
#include "AviFrames.h"
#include "TempTree.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using AviFixtures::Codec;
using AviFixtures::Dropped;
using AviFrames::Outcome;

struct Decoded {
    AviFrames::Result result;
    QList<QImage> frames;
};

// The sink returns false once stopAfter frames have been kept. The default of -1 never equals the
// list's size, so every frame is read.
Decoded readAll(const QString &path, int stopAfter = -1)
{
    Decoded decoded;
    decoded.result = AviFrames::ReadFrames(path, 32, 32, [&](const AviFrames::Frame &frame) {
        // This QImage only wraps the frame's bytes, and its rows are given as exactly width * 3
        // bytes. The conversion makes a picture with memory of its own, which can be kept after
        // the callback returns.
        decoded.frames.append(QImage(reinterpret_cast<const uchar *>(frame.bgr.constData()), frame.width, frame.height,
                                     frame.width * 3, QImage::Format_BGR888).convertToFormat(QImage::Format_RGB32));
        return decoded.frames.size() != stopAfter;
    });
    return decoded;
}

// The mean difference of the colour channels of two pictures of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    // Both pictures must have the same size, since the loops go by the first one. If only red
    // differed, by 12 in every pixel, the result would be 12 / 3 = 4.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (a.width() * a.height() * 3);
}

struct CodecCase {
    const char *name;
    Codec codec;
    double tolerance;  // MJPEG is lossy
};
void PrintTo(const CodecCase &c, std::ostream *os) { *os << c.name; }

class AviCodecs : public ::testing::TestWithParam<CodecCase> {};

TEST_P(AviCodecs, EveryFrameArrivesInOrderTopRowFirstAndADroppedFrameRepeatsTheLast)
{
    TempTree tree;
    // The repeated 3 must arrive as two frames although nothing changed between them. The dropped
    // entry at index 3 shows picture 7 again, so six entries still give six frames.
    const QList<int> numbers = {3, 3, 7, Dropped, 9, 3};
    ASSERT_TRUE(AviFixtures::WriteAvi(tree.at("clip.avi"), {32, 32, GetParam().codec, numbers}));
    const Decoded decoded = readAll(tree.at("clip.avi"));
    EXPECT_EQ(decoded.result.outcome, Outcome::Read) << decoded.result.reason.toStdString();
    const QList<int> shown = {3, 3, 7, 7, 9, 3};
    // This has to be an ASSERT, because the loop below indexes the frames by the expected count.
    ASSERT_EQ(decoded.frames.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_LE(meanDifference(decoded.frames[i], AviFixtures::PictureFor(shown[i])), GetParam().tolerance) << i;
}

INSTANTIATE_TEST_SUITE_P(Codecs, AviCodecs,
                         ::testing::Values(CodecCase{"RawBgr", Codec::RawBgr, 0}, CodecCase{"Mjpeg", Codec::Mjpeg, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AviFrames, ReadsFromAnyDeviceAndStopsWhenTheSinkSaysSo)
{
    TempTree tree;
    ASSERT_TRUE(AviFixtures::WriteAvi(tree.at("clip.avi"), {32, 32, Codec::RawBgr, {1, 2, 3, 4}}));
    QByteArray bytes = tree.read("clip.avi");
    // The buffer reads from bytes without owning them, so bytes must outlive it.
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    int seen = 0;
    // The sink returns true for the first frame (1 < 2) and false for the second (2 < 2), so
    // reading ends after two of the four frames with Stopped instead of Read.
    const AviFrames::Result result = AviFrames::ReadFrames(buffer, 32, 32, [&](const AviFrames::Frame &) { return ++seen < 2; });
    EXPECT_EQ(result.outcome, Outcome::Stopped);
    EXPECT_EQ(seen, 2);
}

struct BadFileCase {
    const char *name;
    Outcome outcome;
    std::function<void(const TempTree &tree, const QString &path)> make;
};
void PrintTo(const BadFileCase &c, std::ostream *os) { *os << c.name; }

class AviBadFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(AviBadFiles, GiveTheirOutcomeAndNoFrame)
{
    TempTree tree;
    GetParam().make(tree, tree.at("clip.avi"));
    const Decoded decoded = readAll(tree.at("clip.avi"));
    EXPECT_EQ(decoded.result.outcome, GetParam().outcome);
    // The sink must not be called at all, even for files whose video could be decoded but has the
    // wrong size.
    EXPECT_TRUE(decoded.frames.isEmpty());
}

// The ASSERT macros return from the function they stand in, so this helper has to return void.
void sized(const QString &path, int width, int height)
{
    ASSERT_TRUE(AviFixtures::WriteAvi(path, {width, height, Codec::RawBgr, {1, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Files, AviBadFiles, ::testing::Values(
    BadFileCase{"SixtyFourSquare", Outcome::WrongSize, [](const TempTree &, const QString &p) { sized(p, 64, 64); }},
    BadFileCase{"ThirtyTwoBySixteen", Outcome::WrongSize, [](const TempTree &, const QString &p) { sized(p, 32, 16); }},
    BadFileCase{"UnknownFourcc", Outcome::NoDecoder, [](const TempTree &t, const QString &p) {
        ASSERT_TRUE(AviFixtures::WriteAvi(p, {32, 32, Codec::Mjpeg, {1, 2}}));
        // The replacement has the same four letters' length, so the sizes and offsets stored in
        // the file stay right and only the codec is unknown.
        t.write("clip.avi", t.read("clip.avi").replace("MJPG", "QRLD"));
    }},
    BadFileCase{"SoundOnly", Outcome::NoVideo, [](const TempTree &, const QString &p) {
        ASSERT_TRUE(AviFixtures::WriteSoundOnlyAvi(p));
    }},
    BadFileCase{"Garbage", Outcome::NoVideo, [](const TempTree &t, const QString &) {
        // The length of 16 is given because the text contains zero bytes; without it the array
        // would end at the first one.
        t.write("clip.avi", QByteArray("RIFF\x10\0\0\0AVI LIST", 16) + QByteArray(300, '\x5A'));
    }},
    BadFileCase{"Cut", Outcome::NoVideo, [](const TempTree &t, const QString &p) {
        ASSERT_TRUE(AviFixtures::WriteAvi(p, {32, 32, Codec::RawBgr, {1, 2, 3}}));
        // Only the first 200 bytes are kept, too few for even one raw frame of 32 * 32 * 3 = 3072
        // bytes.
        t.write("clip.avi", t.read("clip.avi").left(200));
    }},
    BadFileCase{"Missing", Outcome::NoVideo, [](const TempTree &, const QString &) {}}),
    [](const auto &info) { return std::string(info.param.name); });

}
