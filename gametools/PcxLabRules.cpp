// The image lab's format table and text rules.
#include "PcxLabRules.h"

#include "MiscFunctions.h"

namespace PcxLabRules {

namespace {

// Ties image format numbers to names, extensions and file dialog entries, and gives the lab its
// texts and limits. One table serves all the format functions, so its order fixes both the format
// numbers and the order of the filter entries. A choice in the dialog goes back through
// FormatForChoice to a number, from which InfoText takes the name and extension. The functions
// keep no state, so they can be called in any order.
struct FormatRow {
    const char *name, *extension;
};

// In FreeImage's own order: the position is the format number.
const FormatRow formats[FormatCount] = {
    {"Windows Bitmap", "bmp"}, {"Windows Icon", "ico"}, {"Joint Photographic Experts Group", "jpg"},
    {"JPEG Network Graphics", "jng"}, {"CBM 64", "koala"}, {"CBM Amiga", "iff"},
    {"Multiple Image Network Graphics", "mng"}, {"Portable Bitmap", "pbm"}, {"Portable Bitmap Raw", "pbmraw"},
    {"Kodak Photo", "pcd"}, {"ZSoft Paintbrush", "pcx"}, {"Portable Greymap", "pgm"},
    {"Portable Greymap Raw", "pgmraw"}, {"Portable Network Graphics", "png"}, {"Portable Pixelmap", "ppm"},
    {"Portable Pixelmap Raw", "ppmraw"}, {"Sun Raster Image", "ras"}, {"Truevision Targa", "tga"},
    {"Tagged Image Format", "tif"}, {"Wireless Bitmap", "wbmp"}, {"Adobe PhotoShop", "psd"},
    {"Dr. Halo", "cut"}, {"X11 Bitmap", "xbm"}, {"X11 Pixmap", "xpm"}, {"Direct Draw Surface Format", "dds"},
    {"Graphic Interchange Format", "gif"}, {"High Dynamic Range Format", "hdr"},
};

}

QString ImageFormatName(int format)
{
    // A number outside the table, such as the -1 of FormatForChoice, gives an empty text.
    return format >= 0 && format < FormatCount ? QLatin1String(formats[format].name) : QString();
}

QString ImageFormatExtension(int format)
{
    return format >= 0 && format < FormatCount ? QLatin1String(formats[format].extension) : QString();
}

QString OpenFilter()
{
    // Descriptions and patterns alternate, parted by "|"; the first pair is "Windows Bitmap
    // (*.bmp)|*.bmp|".
    QString filter;
    for (const FormatRow &row : formats)
        filter += QStringLiteral("%1 (*.%2)|*.%2|").arg(QLatin1String(row.name), QLatin1String(row.extension));
    // Stands last so that the entries before it keep the order of the format numbers. Its index is
    // FormatCount + 1, which FormatForChoice leaves to the file's extension.
    filter += QStringLiteral("All Image types |");
    for (const FormatRow &row : formats)
        filter += QStringLiteral("*.%1;").arg(QLatin1String(row.extension));
    return filter;
}

int FormatForChoice(int filterIndex, const QString &path)
{
    // Filter entries count from 1 and formats from 0: entry 11 is format 10, "pcx".
    if (filterIndex >= 1 && filterIndex <= FormatCount)
        return filterIndex - 1;
    const QString extension = MiscFunctions::GetFileExtPart(path);
    // The extension has to equal the table's, so "jpeg" finds nothing and gives -1 although "jpg"
    // is listed.
    for (int format = 0; format < FormatCount; ++format)
        if (extension == QLatin1String(formats[format].extension))
            return format;
    return -1;
}

QString CorrectedPaletteSize(const QString &text)
{
    // Tested by length first, because a number too long for int would read as 0 and end up as 2
    // instead of 256.
    if (text.size() > 3)
        return QStringLiteral("256");
    const int value = text.toInt();  // digits only reach the box; an empty one reads 0
    if (value > 256)
        return QStringLiteral("256");
    if (value < 2)
        return QStringLiteral("2");
    // A value from 2 to 256 keeps the text as typed, so "016" is not shortened to "16".
    return text;
}

QString ColourText(int coloursUsed)
{
    switch (coloursUsed) {
    // Zero stands for a picture without a palette, not for one without colours.
    case 0: return QStringLiteral("16 Million (24 Bit)");
    case 16: return QStringLiteral("16 (4 Bit)");
    case 256: return QStringLiteral("256 (8 Bit)");
    default: return QString::number(coloursUsed);
    }
}

QString InfoText(const QString &fileName, int format, int width, int height, int coloursUsed)
{
    const QString crlf = QStringLiteral("\r\n");
    return fileName + crlf + ImageFormatName(format) + QStringLiteral("  (") + ImageFormatExtension(format)
           + u')' + crlf + QStringLiteral("Width: %1   Height: %2   Colours: %3").arg(width).arg(height).arg(ColourText(coloursUsed))
           + crlf;
}

int ScrollMaximum(int side, int paneSide)
{
    // A side of 500 in a pane of 300 can scroll by 200; one that fits gives 0, never a negative
    // maximum.
    return side < paneSide ? 0 : side - paneSide;
}

}
