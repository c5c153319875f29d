// The AVI decoder is a module loaded at the first video read: FFmpeg brings over a hundred shared
// libraries, which every start of the program would load otherwise.
#include "AviFrames.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

namespace AviFrames {

namespace {

using ReadFunction = void (*)(QIODevice *, int, int, const FrameSink *, Result *);

struct Decoder {
    ReadFunction read = nullptr;
    QString reason;
};

// Beside the program once installed; where the build put it otherwise.
const Decoder &decoder()
{
    static const Decoder loaded = [] {
        Decoder d;
        QStringList tried;
        for (const QString &path : {QCoreApplication::applicationDirPath() + QStringLiteral("/quarlind-avi-decoder.so"),
                                    QStringLiteral(QUARLIND_AVI_DECODER_BUILT)}) {
            QLibrary module(path);
            d.read = reinterpret_cast<ReadFunction>(module.resolve("quarlind_avi_read_frames"));
            if (d.read)
                return d;
            tried << module.errorString();
        }
        d.reason = QStringLiteral("The video decoder could not be loaded: ") + tried.join(QStringLiteral("; "));
        return d;
    }();
    return loaded;
}

}

Result ReadFrames(QIODevice &device, int width, int height, const FrameSink &sink)
{
    const Decoder &d = decoder();
    if (!d.read)
        return {Outcome::NoDecoder, d.reason, 0, 0};
    Result result;
    d.read(&device, width, height, &sink, &result);
    return result;
}

Result ReadFrames(const QString &path, int width, int height, const FrameSink &sink)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Outcome::NoVideo, file.errorString(), 0, 0};
    return ReadFrames(file, width, height, sink);
}

}
