// Draws the files an installed copy gives the desktop: the program icon as PNG and SVG, from the same
// painter as the window icon, and the MIME package, from the same description as the Options
// association. Usage: make_install_files <data folder> <output folder>
#include "MessagePictures.h"
#include "OptionSettings.h"
#include "AppGlobals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool writeIcons(const QString &folder)
{
    for (int size : {48, 64, 128}) {
        const QString path = folder + QStringLiteral("/icons/hicolor/%1x%1/apps/quarlind.png").arg(size);
        QDir().mkpath(QFileInfo(path).path());
        if (!ProgramIconPixmap(size).save(path, "PNG"))
            return false;
    }
    const QString svgPath = folder + QStringLiteral("/icons/hicolor/scalable/apps/quarlind.svg");
    QDir().mkpath(QFileInfo(svgPath).path());
    constexpr int side = 128;
    QSvgGenerator svg;
    svg.setFileName(svgPath);
    svg.setSize(QSize(side, side));
    svg.setViewBox(QRect(0, 0, side, side));
    svg.setTitle(QStringLiteral("Quarlind"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    PaintProgramIcon(painter, side);
    return painter.end();
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_install_files <data folder> <output folder>\n");
        return 2;
    }
    AppGlobals g;
    g.DataFolder = QFile::decodeName(argv[1]) + u'/';
    FillConfNames(g, g);
    const QString out = QFile::decodeName(argv[2]);
    const QByteArray package = FileAssociations::MimePackage(
        {FileTypeAssociation(g, FileType::Conf), FileTypeAssociation(g, FileType::Level)});
    if (!writeIcons(out) || !writeFile(out + QStringLiteral("/mime/quarlind.xml"), package)) {
        std::fprintf(stderr, "make_install_files: could not write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
