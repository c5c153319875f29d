// quarlind-decode-image FORMAT FLAGS PICTURE PIXELS: decodes a picture with the image library and
// writes its pixels for the image lab; run as a separate process so that a damaged picture cannot
// take the editor down. Exit 0 decoded, 2 unreadable (the reason on stdout), 3 too large ("W H").
#include "ImageDecoder.h"
#include "FileIO.h"
#include "Z_freeimage.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <sys/resource.h>

namespace {

// A sanitizer reserves far more address space than any limit would allow.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LimitMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LimitMemory = false;
#else
constexpr bool LimitMemory = true;
#endif
#else
constexpr bool LimitMemory = true;
#endif

constexpr rlim_t MemoryLimit = rlim_t(4) << 30;

}

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: quarlind-decode-image FORMAT FLAGS PICTURE PIXELS\n");
        return 1;
    }
    if (LimitMemory) {
        const rlimit limit{MemoryLimit, MemoryLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    const int format = QString::fromLocal8Bit(argv[1]).toInt();
    const int flags = QString::fromLocal8Bit(argv[2]).toInt();
    const Z_freeimage::Loaded loaded = Z_freeimage::Load(QFile::decodeName(argv[3]), format, flags);
    if (loaded.failure == Z_freeimage::LoadFailure::TooLarge) {
        std::printf("%d %d\n", loaded.width, loaded.height);
        return ImageDecoder::ExitTooLarge;
    }
    const QByteArray pixels = Z_freeimage::RawPixels(loaded.bitmap.get());
    if (pixels.isEmpty()) {
        std::printf("%s\n", loaded.reason.toUtf8().constData());
        return ImageDecoder::ExitUnreadable;
    }
    const Result written = FileIO::WriteFileAtomically(QFile::decodeName(argv[4]), pixels);
    if (!written.ok) {
        std::printf("%s\n", written.reason.toUtf8().constData());
        return ImageDecoder::ExitUnreadable;
    }
    return ImageDecoder::ExitDecoded;
}
