// Drawing FreeImage bitmaps onto a painter's surface.
#pragma once

struct FIBITMAP;
class QImage;
class QPainter;
class QString;

namespace Z_freeimage {

// Draws the bitmap unscaled with its top-left corner at (x, y): the bottom-left width × height pixels
// of it, which is all of it when the caller passes the bitmap's own size. Paletted bitmaps (1, 4 and
// 8 bits) use their palette, 24 and 32 bits their colours (the alpha byte is not used); other kinds
// are converted first. False for a null bitmap or one that cannot be converted; nothing is drawn then.
bool DrawImage(FIBITMAP *bitmap, QPainter &surface, int x, int y, int width, int height);

// Reads a picture file by its own format (by its name when its content does not tell) and draws it
// once into an image of its size; a null image when it cannot be read.
QImage ReadImageFile(const QString &path);

}
