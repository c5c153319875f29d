// Running the picture decoder helper and taking its pixels back.
#include "ImageDecoder.h"

#include "AppPaths.h"
#include "FileIO.h"

#include <QProcess>
#include <QTemporaryFile>

namespace ImageDecoder {

namespace {

// The bitmap stays empty, which tells the caller there is no picture. The too-large case starts
// from this too and then changes the failure.
Z_freeimage::Loaded unreadable(const QString &reason)
{
    Z_freeimage::Loaded loaded;
    loaded.failure = Z_freeimage::LoadFailure::Unreadable;
    loaded.reason = reason;
    return loaded;
}

}

QString DecoderProgram()
{
    return ProgramFolder() + QStringLiteral("quarlind-decode-image");
}

Z_freeimage::Loaded Decode(const QString &program, const QString &path, int format, int flags)
{
    QTemporaryFile pixels(PrivateTempFolder() + QStringLiteral("decoded-XXXXXX"));
    if (!pixels.open())
        return unreadable(pixels.errorString());
    // Closing keeps the file and its name for the helper to write to. The object deletes the file
    // when it goes out of scope, on each way out of this method.
    pixels.close();

    QProcess helper;
    // Standard output is parsed below, so what the helper prints as errors must not mix into it.
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(program, {QString::number(format), QString::number(flags), path, pixels.fileName()});
    if (!helper.waitForStarted())
        return unreadable(helper.errorString());
    if (!helper.waitForFinished(TimeLimitMs)) {
        helper.kill();
        // Waits for the killed process to end, so that none is left running when the QProcess is
        // destroyed.
        helper.waitForFinished();
        return unreadable(QStringLiteral("Decoding the image took too long."));
    }
    // Tested before the exit code, which means nothing after a crash.
    if (helper.exitStatus() != QProcess::NormalExit)
        return unreadable(QStringLiteral("The image decoder stopped on this image."));
    const QString said = QString::fromUtf8(helper.readAllStandardOutput()).trimmed();
    switch (helper.exitCode()) {
    case ExitDecoded:
        break;
    case ExitTooLarge: {
        Z_freeimage::Loaded loaded = unreadable(said);
        loaded.failure = Z_freeimage::LoadFailure::TooLarge;
        // The output starts with width and height: "40000 30000" gives 40000 and 30000. A part
        // that is no number gives 0.
        loaded.width = said.section(u' ', 0, 0).toInt();
        loaded.height = said.section(u' ', 1, 1).toInt();
        return loaded;
    }
    // Takes ExitUnreadable and each code not named above, so an unknown one counts as a failure.
    default:
        return unreadable(said.isEmpty() ? QStringLiteral("The image cannot be decoded.") : said);
    }
    QByteArray bytes;
    if (const Result read = FileIO::ReadWholeFile(pixels.fileName(), bytes); !read.ok)
        return unreadable(read.reason);
    Z_freeimage::Loaded loaded;
    loaded.bitmap = Z_freeimage::FromRawPixels(bytes);
    if (!loaded.bitmap)
        return unreadable(QStringLiteral("The image decoder handed back damaged pixels."));
    const Z_freeimage::Info info = Z_freeimage::InfoOf(loaded.bitmap.get());
    loaded.width = info.width;
    loaded.height = info.height;
    return loaded;
}

}
