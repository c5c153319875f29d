// Writing test videos through libavformat and libavcodec.
#include "AviFixtures.h"

#include <QFile>
#include <QPainter>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace AviFixtures {

namespace {

// Owns the libav objects of one file, so that each early return in the writers below frees them.
// The order is open(), then stream and codec set up by the caller, begin(), and writePackets()
// after each frame sent; the caller writes the trailer.
struct Writer {
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();

    ~Writer()
    {
        // The free functions accept null, so a half-built writer can be destroyed. The file is
        // closed before the format context that holds its handle is freed.
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format && format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    bool open(const QString &path)
    {
        // Naming the format makes the suffix of the path irrelevant. The file itself is not
        // created until begin().
        return avformat_alloc_output_context2(&format, nullptr, "avi", QFile::encodeName(path).constData()) >= 0;
    }

    // The codec has to be open by now, since its parameters are copied into the stream for the
    // header.
    bool begin()
    {
        if (avcodec_parameters_from_context(stream->codecpar, codec) < 0)
            return false;
        // This is only a wish: writing the header may change the stream's time base, which is why
        // writePackets() rescales each packet.
        stream->time_base = codec->time_base;
        if (avio_open(&format->pb, format->url, AVIO_FLAG_WRITE) < 0)
            return false;
        return avformat_write_header(format, nullptr) >= 0;
    }

    bool writePackets()
    {
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            // The first means that the encoder wants another frame, the second that it is drained
            // after the null frame. Both are a normal end.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
                return false;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }
};

}

// The same number and size always give the same picture, so a reader can tell which frame it got.
// Number 9 has hue 423 % 360 = 63, value 80 + 117 = 197 and a white corner block 2 by 2 pixels.
QImage PictureFor(int number, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 47) % 360, 200, 80 + (number * 13) % 160));
    QPainter painter(&image);
    painter.fillRect(0, 0, 1 + number % 8, 1 + number / 8 % 8, Qt::white);
    return image;
}

bool WriteAvi(const QString &path, const Video &video)
{
    Writer w;
    if (!w.open(path))
        return false;
    const bool raw = video.codec == Codec::RawBgr;
    const AVCodec *encoder = avcodec_find_encoder(raw ? AV_CODEC_ID_RAWVIDEO : AV_CODEC_ID_MJPEG);
    if (!encoder)
        return false;
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.codec->width = video.width;
    w.codec->height = video.height;
    // Ten frames a second, so a pts counts tenths of a second.
    w.codec->time_base = AVRational{1, 10};
    w.codec->pix_fmt = raw ? AV_PIX_FMT_BGR24 : AV_PIX_FMT_YUVJ420P;
    if (!raw) {
        // The flag makes the encoder use a fixed quality, given in lambda units; a low scale such
        // as 2 keeps the loss small.
        w.codec->flags |= AV_CODEC_FLAG_QSCALE;
        w.codec->global_quality = FF_QP2LAMBDA * 2;
    }
    if (avcodec_open2(w.codec, encoder, nullptr) < 0 || !w.begin())
        return false;
    w.frame->format = w.codec->pix_fmt;
    w.frame->width = video.width;
    w.frame->height = video.height;
    if (av_frame_get_buffer(w.frame, 0) < 0)
        return false;
    // Source and target have the same size, so only the pixel format is converted.
    const std::unique_ptr<SwsContext, void (*)(SwsContext *)> scale(
        sws_getContext(video.width, video.height, AV_PIX_FMT_BGRA, video.width, video.height, w.codec->pix_fmt, SWS_POINT,
                       nullptr, nullptr, nullptr),
        sws_freeContext);
    // Frames {3, Dropped, 5} get the times 0 and 2.
    int64_t pts = 0;
    for (const int number : video.frames) {
        if (number == Dropped) {
            ++pts;  // the muxer fills the gap with an empty chunk
            continue;
        }
        // The copy has to stay alive until sws_scale() is done, as source only points into it.
        const QImage picture = PictureFor(number, video.width, video.height).convertToFormat(QImage::Format_ARGB32);
        // The encoder may still hold the previous picture's buffer; the frame then gets a new one
        // instead of overwriting it.
        if (av_frame_make_writable(w.frame) < 0)
            return false;
        const uint8_t *source[4] = {picture.constBits(), nullptr, nullptr, nullptr};
        const int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
        sws_scale(scale.get(), source, strides, 0, video.height, w.frame->data, w.frame->linesize);
        w.frame->pts = pts++;
        if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.writePackets())
            return false;
    }
    // A null frame tells the encoder that no more follow, so it hands out what it still holds. The
    // trailer comes after those packets because it completes the file.
    avcodec_send_frame(w.codec, nullptr);
    return w.writePackets() && av_write_trailer(w.format) >= 0;
}

// Writes three frames of 800 samples at 8000 Hz, 0.3 seconds of mono sound, in a file without a
// video stream.
bool WriteSoundOnlyAvi(const QString &path)
{
    Writer w;
    if (!w.open(path))
        return false;
    const AVCodec *encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.codec->sample_fmt = AV_SAMPLE_FMT_S16;
    w.codec->sample_rate = 8000;
    av_channel_layout_default(&w.codec->ch_layout, 1);
    // One tick is one sample, so the frames start at 0, 800 and 1600.
    w.codec->time_base = AVRational{1, 8000};
    if (avcodec_open2(w.codec, encoder, nullptr) < 0 || !w.begin())
        return false;
    w.frame->format = AV_SAMPLE_FMT_S16;
    w.frame->nb_samples = 800;
    av_channel_layout_copy(&w.frame->ch_layout, &w.codec->ch_layout);
    if (av_frame_get_buffer(w.frame, 0) < 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        av_frame_make_writable(w.frame);
        // 800 samples of two bytes make 1600 bytes. Both bytes of a sample are equal, so each
        // frame holds one constant level: 0, then 20 * 257 = 5140, then 10280.
        std::fill_n(w.frame->data[0], 1600, uint8_t(i * 20));
        w.frame->pts = i * 800;
        if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.writePackets())
            return false;
    }
    avcodec_send_frame(w.codec, nullptr);
    return w.writePackets() && av_write_trailer(w.format) >= 0;
}

}
