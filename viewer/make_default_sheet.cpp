// Build tool: writes the default preview sheet (a GIF) for the element names of mapele.ini.
// Usage: make_default_sheet MAPELE_INI OUTPUT_GIF
#include "DefaultSheet.h"

#include <FreeImage.h>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_default_sheet MAPELE_INI OUTPUT_GIF\n");
        return 2;
    }
    QFile list(args[1]);
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    // The section line and the Count line, then one "name=code" line per code.
    QStringList lines = QString::fromLatin1(list.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList names;
    for (qsizetype i = 2; i < lines.size(); ++i)
        names.append(lines[i].section(u'=', 0, 0));
    const QImage sheet = DefaultSheet::DrawSheet(names).convertToFormat(QImage::Format_RGB32);

    FIBITMAP *colours = FreeImage_ConvertFromRawBits(const_cast<uchar *>(sheet.constBits()), sheet.width(), sheet.height(),
                                                     int(sheet.bytesPerLine()), 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                                     FI_RGBA_BLUE_MASK, TRUE);
    FIBITMAP *rgb = colours ? FreeImage_ConvertTo24Bits(colours) : nullptr;
    FIBITMAP *paletted = rgb ? FreeImage_ColorQuantize(rgb, FIQ_WUQUANT) : nullptr;
    const bool saved = paletted && FreeImage_Save(FIF_GIF, paletted, QFile::encodeName(args[2]).constData(), 0);
    for (FIBITMAP *bitmap : {paletted, rgb, colours})
        if (bitmap)
            FreeImage_Unload(bitmap);
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
