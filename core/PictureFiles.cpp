// The picture file rule: the extensions the game's loader takes and the PNG and PCX marks.
#include "PictureFiles.h"

#include "modFSO.h"

#include <QFileInfo>

namespace PictureFiles {

// Both name tests, the folder patterns and the dialog filter draw on this one list, so an
// extension added here reaches them all, while KindOfContent goes by bytes alone. Entries must
// stay without a dot, because the callers add or strip it themselves.
const QStringList &Extensions()
{
    static const QStringList extensions = {
        QStringLiteral("png"),  QStringLiteral("pcx"),  QStringLiteral("bmp"), QStringLiteral("gif"),
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("lbm"), QStringLiteral("iff"),
        QStringLiteral("pnm"),  QStringLiteral("ppm"),  QStringLiteral("pgm"), QStringLiteral("pbm"),
        QStringLiteral("tga"),  QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("xpm"),
        QStringLiteral("webp"),
    };
    return extensions;
}

bool IsPictureFileName(const QString &name)
{
    // Only the text after the last dot counts: "a.png.bak" gives "bak" and fails, and a name
    // ending in a dot gives an empty extension, which matches no entry.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = QStringView(name).sliced(dot + 1);
    for (const QString &known : Extensions())
        if (extension.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool MentionsPictureFile(const QString &line)
{
    for (const QString &known : Extensions()) {
        const QString dotted = u'.' + known;
        // A hit that fails the end test does not settle the line: in "a.pngx b.png" the first
        // ".png" runs into "x", so the search resumes one character on and finds the second.
        for (qsizetype at = line.indexOf(dotted, 0, Qt::CaseInsensitive); at >= 0;
             at = line.indexOf(dotted, at + 1, Qt::CaseInsensitive)) {
            // ".png" but not ".pngx" nor "a.tiffany": the extension ends the word.
            const qsizetype end = at + dotted.size();
            if (end == line.size() || !line.at(end).isLetterOrNumber())
                return true;
        }
    }
    return false;
}

QStringList Patterns()
{
    QStringList patterns;
    for (const QString &known : Extensions())
        patterns.append(QStringLiteral("*.") + known);
    return patterns;
}

QString DialogFilter()
{
    return QStringLiteral("Pictures (%1)").arg(Patterns().join(u' '));
}

QString GamePictureFolder(const QString &gameFolder, const QString &graphicsFolder)
{
    if (gameFolder.isEmpty())
        return {};
    QString graphics = gameFolder + graphicsFolder;
    if (!graphics.endsWith(u'/'))
        graphics += u'/';
    const QString classic = modFSO::FindIgnoringCase(graphics + QStringLiteral("gfx_classic"));
    if (!classic.isEmpty() && QFileInfo(classic).isDir())
        return classic + u'/';
    const QString found = modFSO::FindIgnoringCase(graphics);
    // With no match on disk the composed path is still returned, so an empty result means only
    // that no game folder was given.
    if (found.isEmpty())
        return graphics;
    return found.endsWith(u'/') ? found : found + u'/';
}

// The caller must pass at least eight bytes for PNG to be recognised and four for PCX; a shorter
// or empty head gives Other, as the size is tested before any byte is indexed.
Kind KindOfContent(const QByteArray &head)
{
    static const QByteArray pngMark("\x89PNG\r\n\x1a\n", 8);
    if (head.startsWith(pngMark))
        return Kind::Png;
    // ZSoft's mark, a known version and run-length or no encoding.
    if (head.size() >= 4 && quint8(head[0]) == 0x0a && quint8(head[1]) <= 5 && quint8(head[2]) <= 1)
        return Kind::Pcx;
    return Kind::Other;
}

}
