// The one rule for a picture file the game can load, by name and by content.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace PictureFiles {

// The game loads its pictures through its image library, which reads PNG and PCX (all of its own
// artwork, old and new) and also BMP, GIF, JPEG, IFF/LBM, PNM, TGA, TIFF, XPM and WebP; these are the
// kinds FreeImage reads too. Each as its file extensions, lower case, PNG and PCX first.
const QStringList &Extensions();

// Whether a file name (or a path, or a configuration value ending in one) ends in one of those
// extensions, without regard to case.
bool IsPictureFileName(const QString &name);
// Whether a line holds such a name anywhere ("rock: Rocks.png", "# rock: Rocks.PCX").
bool MentionsPictureFile(const QString &line);

// "*.png", "*.pcx", ... for lists of a folder, PNG and PCX first.
QStringList Patterns();
// The open dialogs' first filter: "Pictures (*.png *.pcx ...)", as Qt writes filters.
QString DialogFilter();

// The folder of the game's own pictures, ending in "/": the classic set's folder gfx_classic/ inside
// the game's graphics folder where it has one (today's releases keep every picture there), else the
// graphics folder itself (older releases); each part found without regard to case. "" without a game
// folder.
QString GamePictureFolder(const QString &gameFolder, const QString &graphicsFolder);

// What a picture file's first bytes say it is: PNG or PCX, the two kinds the tools read and draw;
// Other for anything else (random bytes, a text file, another format).
enum class Kind { Other, Png, Pcx };
Kind KindOfContent(const QByteArray &head);

}
