// AVI frames through libavformat, libavcodec and libswscale, read from a QIODevice so that no FFmpeg
// protocol ever sees a path. Built as a module of its own that AviFrames loads at the first video.
#include "AviFrames.h"

#include <QFile>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace AviFrames {

namespace {

constexpr int IoBufferSize = 1 << 16;
// Bounds what one damaged frame header can make the decoder allocate.
constexpr int64_t MaxDecodedPixels = 4096 * 4096;
// Bounds the repeats that damaged time stamps can ask for, over the whole file.
constexpr int64_t MaxDroppedFrames = 1 << 16;
// Each chunk takes at least its header in the file, so a file holds at most its size over that many
// chunks: a damaged index can have the demuxer hand out the same few bytes for ever.
constexpr int64_t ChunkHeaderBytes = 8;
// The chunks a device of unknown size is read for.
constexpr int64_t MaxChunksOfUnknownSize = 1 << 20;

int readDevice(void *opaque, uint8_t *buffer, int size)
{
    auto *device = static_cast<QIODevice *>(opaque);
    const qint64 got = device->read(reinterpret_cast<char *>(buffer), size);
    if (got < 0)
        return AVERROR(EIO);
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t seekDevice(void *opaque, int64_t offset, int whence)
{
    auto *device = static_cast<QIODevice *>(opaque);
    if (whence & AVSEEK_SIZE)
        return device->size();
    qint64 target = -1;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = device->pos() + offset; break;
    case SEEK_END: target = device->size() + offset; break;
    default: break;
    }
    if (target < 0 || target > device->size() || !device->seek(target))
        return -1;
    return target;
}

// Everything FFmpeg hands out for one reading, given back on every way out.
struct Session {
    AVIOContext *io = nullptr;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    SwsContext *scale = nullptr;

    ~Session()
    {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Hands decoded frames to the sink until the decoder wants more input.
class FramePump {
public:
    FramePump(Session &session, int width, int height, const FrameSink &sink)
        : m_session(session), m_width(width), m_height(height), m_sink(sink)
    {
        m_last.width = width;
        m_last.height = height;
    }

    // Outcome::Read to go on.
    Outcome drain()
    {
        for (;;) {
            const int got = avcodec_receive_frame(m_session.codec, m_session.frame);
            if (got < 0)
                return Outcome::Read;  // wants input, at the end, or a frame that did not decode
            const Outcome outcome = take(*m_session.frame);
            av_frame_unref(m_session.frame);
            if (outcome != Outcome::Read)
                return outcome;
        }
    }

    // A dropped frame shows the last picture again.
    Outcome repeat()
    {
        if (m_taken == 0)
            return Outcome::Read;
        return deliver();
    }

    int taken() const { return m_taken; }

private:
    Outcome take(const AVFrame &frame)
    {
        if (frame.width != m_width || frame.height != m_height)
            return Outcome::WrongSize;
        m_session.scale = sws_getCachedContext(m_session.scale, frame.width, frame.height, AVPixelFormat(frame.format),
                                               m_width, m_height, AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
        if (!m_session.scale)
            return Outcome::Read;  // a pixel layout that cannot be converted gives no frame
        m_last.bgr.resize(qsizetype(m_width) * m_height * 3);
        uint8_t *planes[4] = {reinterpret_cast<uint8_t *>(m_last.bgr.data()), nullptr, nullptr, nullptr};
        int strides[4] = {m_width * 3, 0, 0, 0};
        if (sws_scale(m_session.scale, frame.data, frame.linesize, 0, frame.height, planes, strides) != m_height)
            return Outcome::Read;
        return deliver();
    }

    Outcome deliver()
    {
        ++m_taken;
        return m_sink(m_last) ? Outcome::Read : Outcome::Stopped;
    }

    Session &m_session;
    const int m_width, m_height;
    const FrameSink &m_sink;
    Frame m_last;
    int m_taken = 0;
};

}

Result readFrames(QIODevice &device, int width, int height, const FrameSink &sink)
{
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_FATAL);  // damaged files are reported by the result, not on stderr
        return true;
    }();
    (void)quiet;

    Result result;
    Session session;
    auto *buffer = static_cast<unsigned char *>(av_malloc(IoBufferSize));
    session.io = buffer ? avio_alloc_context(buffer, IoBufferSize, 0, &device, readDevice, nullptr, seekDevice) : nullptr;
    if (!session.io) {
        av_free(buffer);
        return {Outcome::NoVideo, QStringLiteral("Out of memory."), 0, 0};
    }
    session.format = avformat_alloc_context();
    if (!session.format)
        return {Outcome::NoVideo, QStringLiteral("Out of memory."), 0, 0};
    session.format->pb = session.io;
    const AVInputFormat *avi = av_find_input_format("avi");
    if (const int opened = avformat_open_input(&session.format, nullptr, avi, nullptr); opened < 0)
        return {Outcome::NoVideo, errorText(opened), 0, 0};

    int stream = -1;
    for (unsigned i = 0; i < session.format->nb_streams; ++i)
        if (session.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            stream = int(i);
            break;
        }
    if (stream < 0)
        return {Outcome::NoVideo, QStringLiteral("The file holds no video stream."), 0, 0};
    const AVCodecParameters *parameters = session.format->streams[stream]->codecpar;
    result.width = parameters->width;
    result.height = parameters->height;
    if (parameters->width != width || parameters->height != height) {
        result.outcome = Outcome::WrongSize;
        return result;
    }

    const AVCodec *decoder = avcodec_find_decoder(parameters->codec_id);
    session.codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (!session.codec || avcodec_parameters_to_context(session.codec, parameters) < 0) {
        result.outcome = Outcome::NoDecoder;
        return result;
    }
    session.codec->thread_count = 1;
    session.codec->max_pixels = MaxDecodedPixels;
    if (avcodec_open2(session.codec, decoder, nullptr) < 0) {
        result.outcome = Outcome::NoDecoder;
        return result;
    }
    session.packet = av_packet_alloc();
    session.frame = av_frame_alloc();
    if (!session.packet || !session.frame)
        return {Outcome::NoVideo, QStringLiteral("Out of memory."), width, height};

    // The demuxer passes over the empty chunks of dropped frames; their places show as gaps in the
    // decoding time stamps, which count frames in an AVI stream.
    FramePump pump(session, width, height, sink);
    Outcome outcome = Outcome::Read;
    int64_t nextStamp = AV_NOPTS_VALUE;
    int64_t droppedLeft = MaxDroppedFrames;
    const int64_t maxChunks = device.isSequential() ? MaxChunksOfUnknownSize : device.size() / ChunkHeaderBytes + 1;
    for (int64_t chunks = 0; outcome == Outcome::Read && chunks < maxChunks && av_read_frame(session.format, session.packet) >= 0;
         ++chunks) {
        const AVPacket &packet = *session.packet;
        if (packet.stream_index == stream) {
            int64_t dropped = 0;
            if (packet.dts != AV_NOPTS_VALUE) {
                if (nextStamp != AV_NOPTS_VALUE)
                    dropped = std::clamp<int64_t>(packet.dts - nextStamp, 0, droppedLeft);
                nextStamp = packet.dts + std::max<int64_t>(packet.duration, 1);
            }
            // Before the first frame there is nothing to repeat.
            if (pump.taken() > 0)
                droppedLeft -= dropped;
            for (; dropped > 0 && pump.taken() > 0 && outcome == Outcome::Read; --dropped)
                outcome = pump.repeat();
            // An empty packet would read as the end of the stream to the decoder.
            if (outcome == Outcome::Read)
                outcome = packet.size == 0 ? pump.repeat()
                          : avcodec_send_packet(session.codec, session.packet) >= 0 ? pump.drain() : Outcome::Read;
        }
        av_packet_unref(session.packet);
    }
    if (outcome == Outcome::Read && avcodec_send_packet(session.codec, nullptr) >= 0)
        outcome = pump.drain();
    result.outcome = outcome;
    if (outcome == Outcome::Read && pump.taken() == 0) {
        result.outcome = Outcome::NoVideo;
        result.reason = QStringLiteral("The video holds no frame that could be decoded.");
    }
    return result;
}

}

extern "C" Q_DECL_EXPORT void quarlind_avi_read_frames(QIODevice *device, int width, int height,
                                                          const AviFrames::FrameSink *sink,
                                                          AviFrames::Result *result)
{
    *result = AviFrames::readFrames(*device, width, height, *sink);
}
