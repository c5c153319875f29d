// Pictures, titles and folder snapshots for the image tools' tests.
#include "ImageToolsTestSupport.h"

#include "MessageCatalogue.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QDirIterator>
#include <QFile>

// Turns test data into forms that can be compared or fed to the tools: catalogue numbers into
// titles, generated pixels or a QImage into encoded picture bytes, a folder into a map of its
// files. The PCX helper goes through PcxEncoder, the other picture helper through FreeImage, and
// both work in memory. A number without a catalogue entry gives an empty title.
QString TitleOf(int number)
{
    const CatalogueEntry *entry = FindCatalogueEntry(number);
    return entry ? QString::fromUtf8(entry->title) : QString();
}

QStringList ShownTitles(const ScriptedMessages &box)
{
    QStringList titles;
    for (const ShownMessage &message : box.shown)
        titles.append(message.title);
    return titles;
}

QByteArray EncodedEightBitPcx(int width, int height, const std::function<int(int, int)> &index,
                       const std::function<QRgb(int)> &colour)
{
    PcxEncoder::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 8;
    // Row by row from y = 0, one byte per pixel: with width 4, pixel (1, 2) lands at offset 9.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.append(char(index(x, y)));
    // The palette is 256 red, green, blue triples, 768 bytes, so colour 2 starts at offset 6.
    for (int i = 0; i < 256; ++i)
        for (const int channel : {qRed(colour(i)), qGreen(colour(i)), qBlue(colour(i))})
            picture.palette.append(char(channel));
    QByteArray bytes;
    PcxEncoder::Encode(picture, bytes);
    return bytes;
}

QByteArray PictureFile(const QImage &image, int format, int bitsPerPixel)
{
    Z_freeimage::Bitmap bitmap = Z_freeimage::FromImage(image);
    // Wu's quantizer picks up to 256 colours from the picture itself, while the 1-bit case splits
    // grey levels at 128. Any other depth keeps what FromImage made.
    if (bitsPerPixel == 8)
        bitmap = Z_freeimage::Quantize(bitmap.get(), Z_freeimage::QuantizeWu, 256);
    else if (bitsPerPixel == 4)
        bitmap.reset(FreeImage_ConvertTo4Bits(bitmap.get()));
    else if (bitsPerPixel == 1)
        bitmap.reset(FreeImage_Threshold(bitmap.get(), 128));
    return Z_freeimage::SaveToMemory(bitmap.get(), format);
}

QMap<QString, QByteArray> FolderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Keys are what follows the folder's own text, so "/a/" gives "c.txt" where "/a" gives
        // "/c.txt". A file that can't be opened counts as empty, and folders without files leave
        // no trace.
        contents.insert(it.filePath().mid(folder.size()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}
