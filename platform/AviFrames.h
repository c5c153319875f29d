// The frames of an AVI video, decoded through FFmpeg: the AVI demuxer alone (no other container and
// no network), the first video stream, every frame turned into BGR24 by libswscale.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace AviFrames {

// One decoded frame: width × height pixels of blue, green and red bytes, rows from the top.
struct Frame {
    int width = 0, height = 0;
    QByteArray bgr;
};

enum class Outcome {
    Read,        // every frame reached the sink
    Stopped,     // the sink asked to stop
    NoVideo,     // not an AVI file, no video stream, or not one frame
    WrongSize,   // the stream or one of its frames is not of the size asked for
    NoDecoder,   // FFmpeg has no decoder for the stream's compression
};

struct Result {
    Outcome outcome = Outcome::Read;
    QString reason;
    int width = 0, height = 0;  // the stream's frame size, once known
};

// Takes each frame in stream order; false stops the reading.
using FrameSink = std::function<bool(const Frame &frame)>;

// Reads every frame of the first video stream, which must be width × height. A packet that does not
// decode gives no frame; an empty packet (a dropped frame) gives the last frame again. The decoder is
// drained at the end, so no frame is held back.
Result ReadFrames(QIODevice &device, int width, int height, const FrameSink &sink);
Result ReadFrames(const QString &path, int width, int height, const FrameSink &sink);

}
