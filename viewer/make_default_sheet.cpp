// Build tool: writes the default preview sheet (a GIF) for the element names of mapele.ini.
// Usage: make_default_sheet MAPELE_INI OUTPUT_GIF
#include "DefaultSheet.h"
#include "FileIO.h"
#include "PreviewSheet.h"
#include "SheetMark.h"
#include "Z_freeimage.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// Exit status tells the build how it went: 0 once the sheet is written, 1 when reading, drawing or
// writing fails, 2 for wrong arguments.
int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while being
    // constructed; offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // The program name counts too, so two operands make three.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_default_sheet MAPELE_INI OUTPUT_GIF\n");
        return 2;
    }
    QFile list(args[1]);
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    // Latin-1 maps each byte to one character, so decoding cannot fail.
    const QStringList names = PreviewSheet::MapElementNames(QString::fromLatin1(list.readAll()), -1);
    const QByteArray gif =
        SheetMark::Marked(Z_freeimage::QuantizedGif(DefaultSheet::DrawSheet(names)), SheetMark::Maker::HomeMade);
    // An empty result short-circuits the test, so no empty file is written, and it shares the
    // write failure's message.
    if (gif.isEmpty() || !FileIO::WriteFileAtomically(args[2], gif).ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
