// The preview sheet's maker comment: written after the picture, checked against its pixels.
#include "SheetMark.h"

#include "FileIO.h"
#include "Z_freeimage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>

namespace SheetMark {

namespace {

const QByteArray markText("Quarlind preview sheet: ");

QByteArray makerWord(Maker maker)
{
    return maker == Maker::HomeMade ? QByteArrayLiteral("home-made") : QByteArrayLiteral("game artwork");
}

// The hash of the picture as drawn, so that a re-save with other compression still counts as made
// by us while any change of a pixel does not.
QByteArray pixelHash(const QByteArray &gif)
{
    const QImage image = Z_freeimage::ToImage(Z_freeimage::LoadFromMemory(gif, Z_freeimage::FormatGif).bitmap.get());
    if (image.isNull())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(image.constScanLine(y), qsizetype(image.width()) * 4));
    return hash.result().toHex();
}

}

QByteArray Marked(const QByteArray &gif, Maker maker)
{
    if (maker == Maker::None || !gif.endsWith(';'))
        return gif;
    const QByteArray text = markText + makerWord(maker) + ' ' + pixelHash(gif);
    QByteArray marked = gif.chopped(1);
    // A comment extension: one sub-block of at most 255 bytes, then the block terminator.
    marked += char(0x21);
    marked += char(0xFE);
    marked += char(text.size());
    marked += text;
    marked += char(0);
    marked += ';';
    return marked;
}

Maker MakerOf(const QByteArray &gif)
{
    const qsizetype at = gif.lastIndexOf(markText);
    if (at < 1)
        return Maker::None;
    const qsizetype length = quint8(gif[at - 1]);
    const QByteArray text = gif.mid(at, length);
    for (const Maker maker : {Maker::HomeMade, Maker::GameArtwork}) {
        const QByteArray head = markText + makerWord(maker) + ' ';
        if (text.startsWith(head) && text.mid(head.size()) == pixelHash(gif))
            return maker;
    }
    return Maker::None;
}

// The memo is one line: size, time in milliseconds, maker, then the sheet's path.
Maker MakerOfFile(const QString &path, const QString &memoFile)
{
    const QFileInfo file(path);
    const QByteArray stamp = QByteArray::number(file.size()) + ' '
        + QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + ' ';
    const QByteArray tail = ' ' + path.toUtf8();
    QByteArray memo;
    if (FileIO::ReadWholeFile(memoFile, memo).ok && memo.startsWith(stamp) && memo.endsWith(tail)) {
        const QByteArray kept = memo.mid(stamp.size(), memo.size() - stamp.size() - tail.size());
        for (const Maker maker : {Maker::None, Maker::HomeMade, Maker::GameArtwork})
            if (kept == QByteArray::number(int(maker)))
                return maker;
    }
    QByteArray gif;
    if (!FileIO::ReadWholeFile(path, gif).ok)
        return Maker::None;
    const Maker maker = MakerOf(gif);
    // Not kept is only slower next time.
    FileIO::WriteFileAtomically(memoFile, stamp + QByteArray::number(int(maker)) + tail);
    return maker;
}

}
