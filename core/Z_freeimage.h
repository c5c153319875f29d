// The one door to FreeImage: owned bitmaps, loading with the header checked first, conversions to and
// from QImage and to PCX pictures, colour quantising, saving to memory, and drawing.
//
// The library is loaded at the first call that needs it, not at start: the file the process state's
// imageLibrary seam names. When it cannot be loaded, each call fails as it would for a bad picture (a
// null bitmap or image, empty bytes, false, or Unreadable with the reason), and the imageLibraryMissing
// seam is told the reason once a session.
#pragma once
#include "PcxEncoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

struct FIBITMAP;
class QPainter;

namespace Z_freeimage {

// Empty when the library is loaded (loading it now), else why it cannot be.
QString LibraryFailure();

struct BitmapRelease {
    void operator()(FIBITMAP *bitmap) const;
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapRelease>;

// FreeImage's own format numbers, as the image lab's format table counts them.
constexpr int FormatUnknown = -1;
constexpr int FormatBmp = 0;
constexpr int FormatPcx = 10;
constexpr int FormatPng = 13;
constexpr int FormatGif = 25;
// The game reads no picture with a side over this many pixels.
constexpr int MaxPictureSide = PcxEncoder::MaxSide;

enum class LoadFailure { None, Unreadable, TooLarge };
struct Loaded {
    Bitmap bitmap;
    LoadFailure failure = LoadFailure::None;
    QString reason;
    int width = 0, height = 0;  // known for TooLarge too
};

// Loads a picture as the format (FormatUnknown: as its content, else its name, says). The header comes
// first: a side over maxSide is refused before any pixel is decoded where the format allows, and a
// PCX whose header does not describe decodable lines is refused outright. The bitmap is standard:
// 1, 4, 8, 24 or 32 bits (high-dynamic-range pictures tone-mapped, 16-bit ones widened).
Loaded Load(const QString &path, int format, int flags = 0, int maxSide = MaxPictureSide);
Loaded LoadFromMemory(const QByteArray &bytes, int format, int flags = 0, int maxSide = MaxPictureSide,
                      const QString &nameForFormat = QString());

// Whether a PCX file's header (its first 128 bytes) describes lines that can be decoded from a file
// of that size: the PCX mark, run-length or no encoding, 1 bit in 1 or 4 planes or 8 bits in 1 or 3
// planes, lines long enough for the width, and room for the palette of an 8-bit file.
bool PcxHeaderSound(const QByteArray &header, qint64 fileSize);

// A picture file as it is drawn (RGB32), read by its content; transparent pixels drawn over black.
// Null when it cannot be read. For the frame picker, previews and sheets.
QImage ReadPicture(const QString &path);

// The bitmap as drawn, top row first (RGB32); null for a null bitmap.
QImage ToImage(FIBITMAP *bitmap);
// A 24-bit bitmap of the image's colours (alpha dropped).
Bitmap FromImage(const QImage &image);

// A copy of the bitmap; null for a null bitmap.
Bitmap Clone(FIBITMAP *bitmap);

struct Info {
    int width = 0, height = 0, bitsPerPixel = 0;
    int coloursUsed = 0;  // palette entries; 0 for 24 and 32 bits
};
Info InfoOf(FIBITMAP *bitmap);

constexpr int QuantizeWu = 0;        // Xiaolin Wu
constexpr int QuantizeNeuQuant = 1;  // NeuQuant neural-net
// An 8-bit bitmap of paletteSize (2 to 256) colours, quantised from a 24-bit copy of the bitmap.
Bitmap Quantize(FIBITMAP *bitmap, int algorithm, int paletteSize);

// The file bytes of the bitmap in a format FreeImage writes (GIF wants 8 bits), with that format's
// flags; empty when FreeImage cannot save it.
QByteArray SaveToMemory(FIBITMAP *bitmap, int format, int flags = 0);

// The bitmap as PNG file bytes: paletted (8 bits, as a conversion leaves it) or 24 bits, or 32 where
// the bitmap has an alpha channel. Empty when it cannot be written.
QByteArray PngBytes(FIBITMAP *bitmap, bool paletted);

// The image as a GIF of 8 bits, quantised to Xiaolin Wu's 256 colours, as preview sheets are kept;
// empty when it cannot be made.
QByteArray QuantizedGif(const QImage &image);

// A standard bitmap's size, depth, palette and scan lines in a plain form of our own, for handing a
// picture from one process to another; and back, with every size checked (null when one is wrong).
QByteArray RawPixels(FIBITMAP *bitmap);
Bitmap FromRawPixels(const QByteArray &bytes);

// The bitmap for the PCX encoder: paletted 1, 4 and 8-bit bitmaps keep their indexes and palette in 8
// bits (unless force24), all others give 24 bits.
PcxEncoder::Picture PcxPicture(FIBITMAP *bitmap, bool force24);

// Draws the bitmap unscaled with its top-left corner at (x, y): the bottom-left width × height pixels
// of it, which is all of it when the caller passes the bitmap's own size. Paletted bitmaps (1, 4 and
// 8 bits) use their palette, 24 and 32 bits their colours (the alpha byte is not used); other kinds
// are converted first. False for a null bitmap or one that cannot be converted; nothing is drawn then.
bool DrawImage(FIBITMAP *bitmap, QPainter &surface, int x, int y, int width, int height);

}
