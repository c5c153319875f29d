// FreeImage behind one door. FreeImage keeps its scan lines bottom-up and 32-bit aligned; DrawImage
// shows the pixels to Qt where they lie and draws them flipped, so that 1, 8 and 24-bit bitmaps are
// not copied.
#include "Z_freeimage.h"

#include "FileIO.h"
#include "LibraryFunctions.h"
#include "ProcessState.h"

#include <FreeImage.h>
#include <QFile>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cstring>

namespace Z_freeimage {

namespace {

// Every function of the library that this door calls, without the "FreeImage_" of its name.
#define FREEIMAGE_FUNCTIONS(F)                                                                                 \
    F(AcquireMemory) F(Allocate) F(Clone) F(CloseMemory) F(ColorQuantizeEx) F(Composite) F(ConvertFromRawBits) \
    F(ConvertTo24Bits) F(ConvertTo32Bits) F(ConvertTo8Bits) F(ConvertToRGBF) F(ConvertToStandardType)         \
    F(FIFSupportsNoPixels) F(FIFSupportsReading) F(GetBPP) F(GetBits) F(GetColorsUsed) F(GetFIFFromFilename)   \
    F(GetFileTypeFromMemory) F(GetHeight) F(GetImageType) F(GetPalette) F(GetPitch) F(GetScanLine) F(GetWidth) \
    F(HasPixels) F(IsTransparent) F(LoadFromMemory) F(OpenMemory) F(SaveToMemory) F(SeekMemory)               \
    F(ToneMapping) F(Unload)

// One pointer for each name in the list, typed by decltype from FreeImage's own header. decltype
// does not call or link the function, and a name added to the list is declared here and resolved
// in loader() without further edits.
struct Library {
#define FREEIMAGE_POINTER(name) decltype(&::FreeImage_##name) name = nullptr;
    FREEIMAGE_FUNCTIONS(FREEIMAGE_POINTER)
#undef FREEIMAGE_POINTER
};

LazyLibrary<Library> &loader()
{
    static LazyLibrary<Library> freeImage("freeimage", 3, [](QLibrary &file, Library &functions) {
        // One function that cannot be resolved makes the whole library count as unusable; the &&
        // then skips the remaining lookups. Callers may therefore use any pointer of a Library
        // they are given without testing it.
        bool complete = true;
#define FREEIMAGE_RESOLVE(name) complete = complete && ResolveFunction(file, "FreeImage_" #name, functions.name);
        FREEIMAGE_FUNCTIONS(FREEIMAGE_RESOLVE)
#undef FREEIMAGE_RESOLVE
        return complete;
    });
    return freeImage;
}

// FreeImage's functions, the library loaded at the first call: it and the seventeen libraries it brings
// (TIFF, OpenEXR, JPEG 2000, camera raw files and more) would cost every start of the programs, and
// most sessions read no picture through it. Null when it cannot be loaded; one try for each file.
const Library *library()
{
    ProcessState &process = TheProcessState();
    if (const Library *functions = loader().functions(process.seams.imageLibrary))
        return functions;
    // The failure is reported once in a process. Without a seam the flag stays false, so a seam
    // set later still gets its report.
    if (!process.imageLibraryFailureShown && process.seams.imageLibraryMissing) {
        // Set before the report runs: a report that leads back here, say through a repaint, must
        // not start a second one.
        process.imageLibraryFailureShown = true;
        const auto report = process.seams.imageLibraryMissing;
        report(loader().reason());
    }
    return nullptr;
}

}

// Asking counts as a first use: it tries to load the library and may set off the missing-library
// report. An empty answer means the library is ready.
QString LibraryFailure()
{
    return library() ? QString() : loader().reason();
}

// The deleter behind Bitmap. A null bitmap ends before library() is asked, so releasing nothing
// does not load the library.
void BitmapRelease::operator()(FIBITMAP *bitmap) const
{
    if (const Library *fi = bitmap ? library() : nullptr)
        fi->Unload(bitmap);
}

namespace {

constexpr int PcxHeaderSize = 128;
constexpr int PcxPaletteTail = 769;  // 0x0C and 256 colours

// Low byte first: 0x80 0x02 reads as 0x0280 = 640. The casts keep bytes from 0x80 up from turning
// negative; `at + 1` must lie inside the array.
int word(const QByteArray &bytes, int at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Holds memory that FreeImage reads without copying it.
class MemoryStream {
public:
    // `bytes` must outlive the stream, which reads from its buffer. The const_cast only satisfies
    // OpenMemory's signature; the stream is used for reading.
    MemoryStream(const Library *fi, const QByteArray &bytes)
        : fi(fi), m_stream(fi->OpenMemory(reinterpret_cast<BYTE *>(const_cast<char *>(bytes.constData())),
                                          DWORD(bytes.size())))
    {
    }
    ~MemoryStream() { fi->CloseMemory(m_stream); }
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    FIMEMORY *get() const { return m_stream; }
    // Each look at the stream moves its position, so the next reader needs it back at the start.
    void rewind() const { fi->SeekMemory(m_stream, 0, SEEK_SET); }

private:
    const Library *fi;
    FIMEMORY *m_stream;
};

// 16 bits is left out on purpose of the conversions below: such a bitmap is turned into 24 bits
// and the drawing code needs no case for it.
bool standardDepth(unsigned bpp)
{
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
}

// 1, 4, 8, 24 or 32 bits of the plain bitmap type; null when FreeImage cannot convert it.
Bitmap standardCopy(const Library *fi, FIBITMAP *bitmap)
{
    const FREE_IMAGE_TYPE type = fi->GetImageType(bitmap);
    switch (type) {
    case FIT_BITMAP:
        return Bitmap(standardDepth(fi->GetBPP(bitmap)) ? fi->Clone(bitmap) : fi->ConvertTo24Bits(bitmap));
    case FIT_RGBF:
    case FIT_RGBAF: {
        // Floating-point colours have no fixed range, so tone mapping brings them to 8 bits a
        // channel. The intermediate bitmap is released on return; the result is a bitmap of its
        // own.
        const Bitmap rgbf(type == FIT_RGBF ? fi->Clone(bitmap) : fi->ConvertToRGBF(bitmap));
        return Bitmap(rgbf ? fi->ToneMapping(rgbf.get(), FITMO_DRAGO03, 0, 0) : nullptr);
    }
    // 16 bits a channel are reduced to 8; the variant with alpha goes to 32 bits, so its alpha is
    // kept.
    case FIT_RGB16:
        return Bitmap(fi->ConvertTo24Bits(bitmap));
    case FIT_RGBA16:
        return Bitmap(fi->ConvertTo32Bits(bitmap));
    default:
        // TRUE scales the values linearly into 0 to 255 instead of only rounding them, so that a
        // narrow range of greys stays visible.
        return Bitmap(fi->ConvertToStandardType(bitmap, TRUE));
    }
}

// The depth alone is not enough: a FIT_FLOAT bitmap also has 32 bits a pixel, but they are one
// number and not four channels.
bool isStandard(const Library *fi, FIBITMAP *bitmap)
{
    return fi->GetImageType(bitmap) == FIT_BITMAP && standardDepth(fi->GetBPP(bitmap));
}

// The bitmap itself when standard, else a standard copy kept in `holder`; null when it cannot be made.
FIBITMAP *standardOf(const Library *fi, FIBITMAP *bitmap, Bitmap &holder)
{
    // The result is borrowed, either from the caller's bitmap or from `holder`, so both must live
    // as long as it is used. It must not be unloaded by hand.
    if (!bitmap || isStandard(fi, bitmap))
        return bitmap;
    holder = standardCopy(fi, bitmap);
    return holder.get();
}

// Leaves the bitmap of the answer empty. The size stays 0 unless the caller knows it, as tooLarge
// does.
Loaded failed(LoadFailure failure, const QString &reason, int width = 0, int height = 0)
{
    Loaded loaded;
    loaded.failure = failure;
    loaded.reason = reason;
    loaded.width = width;
    loaded.height = height;
    return loaded;
}

Loaded libraryMissing()
{
    return failed(LoadFailure::Unreadable, QStringLiteral("The image library could not be loaded: ") + loader().reason());
}

Loaded tooLarge(int width, int height, int maxSide)
{
    return failed(LoadFailure::TooLarge,
                  QStringLiteral("The image is %1 × %2 pixels; at most %3 a side can be read.").arg(width).arg(height).arg(maxSide),
                  width, height);
}

// For the palette depths only: 1, 4 and 8 bits give tables of 2, 16 and 256 colours, so every
// index a pixel can hold has an entry.
QVector<QRgb> colourTable(const Library *fi, FIBITMAP *bitmap, unsigned bpp)
{
    const int size = 1 << bpp;
    QVector<QRgb> table(size, qRgb(0, 0, 0));  // indexes beyond a short palette draw black
    const RGBQUAD *palette = fi->GetPalette(bitmap);
    const int used = palette ? std::min<int>(static_cast<int>(fi->GetColorsUsed(bitmap)), size) : 0;
    for (int i = 0; i < used; ++i)
        table[i] = qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
    return table;
}

// Row r of the image is scan line r of the bitmap, that is the r-th row from the bottom. The bitmap
// must be standard.
QImage bottomUpImage(const Library *fi, FIBITMAP *bitmap)
{
    // For 1, 8 and 24 bits the QImage borrows the bitmap's memory, so the bitmap must outlive it;
    // for 4 and 32 bits it owns its pixels.
    const int w = static_cast<int>(fi->GetWidth(bitmap));
    const int h = static_cast<int>(fi->GetHeight(bitmap));
    const unsigned bpp = fi->GetBPP(bitmap);
    // The pitch includes the padding to 4 bytes: 5 pixels of 24 bits take 15 bytes, but the next
    // line starts after 16.
    const qsizetype pitch = fi->GetPitch(bitmap);
    const uchar *bits = fi->GetBits(bitmap);
    switch (bpp) {
    case 1: {
        QImage image(bits, w, h, pitch, QImage::Format_Mono);
        image.setColorTable(colourTable(fi, bitmap, 1));
        return image;
    }
    case 8: {
        QImage image(bits, w, h, pitch, QImage::Format_Indexed8);
        image.setColorTable(colourTable(fi, bitmap, 8));
        return image;
    }
    case 24:
        // The order of the channels in memory depends on the platform FreeImage is built for, so
        // the format follows its constant.
        return QImage(bits, w, h, pitch,
                      FREEIMAGE_COLORORDER == FREEIMAGE_COLORORDER_BGR ? QImage::Format_BGR888 : QImage::Format_RGB888);
    case 4: {
        // Qt has no 4-bit format: two pixels a byte, the high nibble first.
        QImage image(w, h, QImage::Format_Indexed8);
        image.setColorTable(colourTable(fi, bitmap, 4));
        for (int row = 0; row < h; ++row) {
            const uchar *in = bits + row * pitch;
            uchar *out = image.scanLine(row);
            // Column 2 is the high nibble of byte 1, column 3 its low nibble.
            for (int col = 0; col < w; ++col)
                out[col] = (col & 1) ? (in[col / 2] & 0x0F) : (in[col / 2] >> 4);
        }
        return image;
    }
    case 32: {
        // The fourth byte is not drawn; Qt's RGB32 wants it 0xFF.
        QImage image(w, h, QImage::Format_RGB32);
        for (int row = 0; row < h; ++row) {
            const BYTE *in = bits + row * pitch;
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(row));
            // Channels are picked by FreeImage's index constants, which keeps this right in either
            // channel order; qRgb fills in the 0xFF.
            for (int col = 0; col < w; ++col, in += 4)
                out[col] = qRgb(in[FI_RGBA_RED], in[FI_RGBA_GREEN], in[FI_RGBA_BLUE]);
        }
        return image;
    }
    default:
        return QImage();
    }
}

// The palette index of pixel x in a scan line of 1, 4 or 8 bits.
int indexAt(const BYTE *line, int x, unsigned bpp)
{
    // The leftmost pixel is the highest bit: x = 10 lies in byte 1 and is shifted down by 7 - 2 =
    // 5. `x` is not checked against the width.
    switch (bpp) {
    case 1: return (line[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (line[x >> 1] & 0x0F) : (line[x >> 1] >> 4);
    default: return line[x];
    }
}

}

// Checks that the header fits the lines it promises before the decoder is let at them. The fields
// are little-endian words, and all offsets read lie below the 128 bytes tested first.
bool PcxHeaderSound(const QByteArray &header, qint64 fileSize)
{
    if (header.size() < PcxHeaderSize || fileSize < PcxHeaderSize || header[0] != 0x0A)
        return false;
    const int encoding = static_cast<unsigned char>(header[2]);
    const int bits = static_cast<unsigned char>(header[3]);
    const int planes = static_cast<unsigned char>(header[65]);
    const int xMin = word(header, 4), yMin = word(header, 6), xMax = word(header, 8), yMax = word(header, 10);
    const int bytesPerLine = word(header, 66);
    if (encoding > 1 || xMax < xMin || yMax < yMin)
        return false;
    // Both ends are inclusive: 0 to 639 is 640 pixels.
    const int width = xMax - xMin + 1;
    const bool known = (bits == 1 && (planes == 1 || planes == 4)) || (bits == 8 && (planes == 1 || planes == 3));
    // The line length is that of one plane, so the planes do not enter: 640 pixels of 1 bit need
    // 80 bytes, and 79 give 632 < 640 and are refused.
    if (!known || qint64(bytesPerLine) * 8 < qint64(width) * bits)
        return false;
    // One plane of 8 bits needs the palette at the end of the file, so at least 128 + 769 = 897
    // bytes. Only the size is tested here.
    return !(bits == 8 && planes == 1) || fileSize >= PcxHeaderSize + PcxPaletteTail;
}

Loaded LoadFromMemory(const QByteArray &bytes, int format, int flags, int maxSide, const QString &nameForFormat)
{
    const Library *fi = library();
    if (!fi)
        return libraryMissing();
    if (bytes.isEmpty())
        return failed(LoadFailure::Unreadable, QStringLiteral("The file is empty."));
    // OpenMemory takes a 32-bit size; a longer array would have its length cut by the cast.
    if (bytes.size() > qsizetype(0xFFFFFFFFu))
        return failed(LoadFailure::Unreadable, QStringLiteral("The file is too large."));
    const MemoryStream stream(fi, bytes);
    auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    // A format named by the caller is taken as it is. Otherwise the content decides, and the name
    // is asked only when the content is not recognised.
    if (format == FormatUnknown) {
        fif = fi->GetFileTypeFromMemory(stream.get(), 0);
        stream.rewind();
        if (fif == FIF_UNKNOWN && !nameForFormat.isEmpty())
            fif = fi->GetFIFFromFilename(QFile::encodeName(nameForFormat).constData());
    }
    if (fif == FIF_UNKNOWN || !fi->FIFSupportsReading(fif))
        return failed(LoadFailure::Unreadable, QStringLiteral("The image format is not known."));
    if (fif == FIF_PCX && !PcxHeaderSound(bytes.left(PcxHeaderSize), bytes.size()))
        return failed(LoadFailure::Unreadable, QStringLiteral("The PCX header does not describe the image's lines."));

    // Where the format can be read without pixels, the size is tested first, so an oversized
    // picture is turned down before memory for its pixels is taken. Other formats are tested after
    // decoding, further down.
    if (fi->FIFSupportsNoPixels(fif)) {
        const Bitmap header(fi->LoadFromMemory(fif, stream.get(), flags | FIF_LOAD_NOPIXELS));
        stream.rewind();
        if (!header)
            return failed(LoadFailure::Unreadable, QStringLiteral("The image header cannot be read."));
        const int w = int(fi->GetWidth(header.get())), h = int(fi->GetHeight(header.get()));
        if (w > maxSide || h > maxSide)
            return tooLarge(w, h, maxSide);
    }
    Bitmap bitmap(fi->LoadFromMemory(fif, stream.get(), flags));
    // Flags that ask for the header alone yield a bitmap without pixels, which counts as a failure
    // here.
    if (!bitmap || !fi->HasPixels(bitmap.get()))
        return failed(LoadFailure::Unreadable, QStringLiteral("The image cannot be decoded."));
    const int w = int(fi->GetWidth(bitmap.get())), h = int(fi->GetHeight(bitmap.get()));
    if (w < 1 || h < 1)
        return failed(LoadFailure::Unreadable, QStringLiteral("The image has no pixels."));
    if (w > maxSide || h > maxSide)
        return tooLarge(w, h, maxSide);
    // Converted only when needed. The copy is made before the assignment releases the bitmap it
    // came from; an empty copy ends the load.
    if (!isStandard(fi, bitmap.get()) && !(bitmap = standardCopy(fi, bitmap.get())))
        return failed(LoadFailure::Unreadable, QStringLiteral("The image's pixel type cannot be converted."));
    Loaded loaded;
    loaded.bitmap = std::move(bitmap);
    loaded.width = w;
    loaded.height = h;
    return loaded;
}

Loaded Load(const QString &path, int format, int flags, int maxSide)
{
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(path, bytes);
    if (!read.ok)
        return failed(LoadFailure::Unreadable, read.reason);
    // The path goes along as the name that may settle the format when the bytes do not.
    return LoadFromMemory(bytes, format, flags, maxSide, path);
}

QImage ToImage(FIBITMAP *bitmap)
{
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi)
        return QImage();
    Bitmap holder;
    FIBITMAP *source = standardOf(fi, bitmap, holder);
    if (!source)
        return QImage();
    const QImage image = bottomUpImage(fi, source);
    // Flips the rows upright. Only the 1, 8 and 24-bit images borrow memory and none of them is
    // RGB32, so the conversion gives them pixels of their own; the result may outlive both
    // `holder` and the bitmap.
    return image.isNull() ? QImage() : image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

QImage ReadPicture(const QString &path)
{
    const Loaded loaded = Load(path, FormatUnknown);
    FIBITMAP *bitmap = loaded.bitmap.get();
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi)
        return QImage();
    // Transparent pixels (a 32-bit alpha, a palette's transparency) show the black the game's own
    // opaque artwork has behind its elements, not whatever colour the file keeps under them.
    if (fi->IsTransparent(bitmap)) {
        RGBQUAD black{0, 0, 0, 0};
        Bitmap holder;
        // A 32-bit bitmap carries its alpha already; a palette's transparency has to become an
        // alpha channel first.
        FIBITMAP *source = fi->GetBPP(bitmap) == 32 ? bitmap : nullptr;
        if (!source) {
            holder.reset(fi->ConvertTo32Bits(bitmap));
            source = holder.get();
        }
        // FALSE ignores a background colour stored in the file, so that black is used. If blending
        // fails, the picture is shown below with the colours it keeps.
        const Bitmap flat(source ? fi->Composite(source, FALSE, &black, nullptr) : nullptr);
        if (flat)
            return ToImage(flat.get());
    }
    return ToImage(bitmap);
}

Bitmap FromImage(const QImage &image)
{
    const Library *fi = image.isNull() ? nullptr : library();
    if (!fi)
        return nullptr;
    // One known layout for any input: four bytes a pixel, which the 32 and the masks below
    // describe.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Copies the pixels, so `rgb` may go afterwards. TRUE says that the first row is the top one,
    // as in Qt, and the rows end up in FreeImage's bottom-up order.
    const Bitmap colours(fi->ConvertFromRawBits(const_cast<uchar *>(rgb.constBits()), rgb.width(), rgb.height(),
                                                int(rgb.bytesPerLine()), 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                                FI_RGBA_BLUE_MASK, TRUE));
    // The fourth byte holds no information after RGB32, so it is dropped.
    return Bitmap(colours ? fi->ConvertTo24Bits(colours.get()) : nullptr);
}

// The copy has its own pixels and is released separately from the original; null gives null.
Bitmap Clone(FIBITMAP *bitmap)
{
    const Library *fi = bitmap ? library() : nullptr;
    return Bitmap(fi ? fi->Clone(bitmap) : nullptr);
}

Info InfoOf(FIBITMAP *bitmap)
{
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi)
        return {};
    // The last number is the palette's size, 0 for bitmaps without a palette.
    return {int(fi->GetWidth(bitmap)), int(fi->GetHeight(bitmap)), int(fi->GetBPP(bitmap)),
            int(fi->GetColorsUsed(bitmap))};
}

// Gives a new 8-bit bitmap and leaves the one passed in unchanged.
Bitmap Quantize(FIBITMAP *bitmap, int algorithm, int paletteSize)
{
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi)
        return nullptr;
    Bitmap holder;
    FIBITMAP *source = standardOf(fi, bitmap, holder);
    if (!source)
        return nullptr;
    // Stays empty for a 24-bit source, which is then passed on directly instead of being copied.
    const Bitmap rgb(fi->GetBPP(source) == 24 ? nullptr : fi->ConvertTo24Bits(source));
    const auto method = algorithm == QuantizeNeuQuant ? FIQ_NNQUANT : FIQ_WUQUANT;
    // Sizes outside 2 to 256 are moved to the nearer end: 0 asks for 2 colours and 1000 for 256.
    // Any algorithm number but QuantizeNeuQuant selects Wu's method.
    return Bitmap(fi->ColorQuantizeEx(rgb ? rgb.get() : source, method, std::clamp(paletteSize, 2, 256), 0, nullptr));
}

// Saves the bitmap as it is: a depth that the format cannot store fails and gives an empty array,
// so callers convert first.
QByteArray SaveToMemory(FIBITMAP *bitmap, int format, int flags)
{
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi)
        return QByteArray();
    // Opened without a buffer, the stream allocates and grows its own.
    FIMEMORY *stream = fi->OpenMemory(nullptr, 0);
    QByteArray bytes;
    BYTE *data = nullptr;
    DWORD size = 0;
    // `data` points into the stream's memory, so the bytes are copied before the stream is closed.
    if (fi->SaveToMemory(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, stream, flags)
        && fi->AcquireMemory(stream, &data, &size))
        bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    fi->CloseMemory(stream);
    return bytes;
}

QByteArray PngBytes(FIBITMAP *bitmap, bool paletted)
{
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi)
        return {};
    const unsigned bpp = fi->GetBPP(bitmap);
    // Paletted keeps 8 bits. Otherwise 24 bits stay, and 32 bits only with real transparency; an
    // opaque 32-bit bitmap goes to 24, as do 1, 4 and 8 bits.
    const bool keep = paletted ? bpp == 8 : bpp == 24 || (bpp == 32 && fi->IsTransparent(bitmap));
    if (keep)
        return SaveToMemory(bitmap, FormatPng);
    // ConvertTo8Bits turns high-colour bitmaps grey; a caller that wants a palette of their
    // colours quantizes first.
    const Bitmap converted(paletted ? fi->ConvertTo8Bits(bitmap) : fi->ConvertTo24Bits(bitmap));
    return converted ? SaveToMemory(converted.get(), FormatPng) : QByteArray();
}

// Needs no checks between the steps: a null image gives a null bitmap, that a null palette bitmap,
// and that empty bytes.
QByteArray QuantizedGif(const QImage &image)
{
    const Bitmap colours = FromImage(image);
    const Bitmap paletted = Quantize(colours.get(), QuantizeWu, 256);
    return SaveToMemory(paletted.get(), FormatGif);
}

namespace {

constexpr char RawMagic[4] = {'Q', 'L', 'R', 'P'};
// The mark and four numbers, 20 bytes: width, height, bits a pixel and colours. The palette
// follows at 4 bytes a colour, then the scan lines from the bottom up without padding.
constexpr int RawHeaderSize = 4 + 4 * 4;

// Lowest byte first on every machine: 640 is written as 80 02 00 00 in hexadecimal.
void putLong(QByteArray &bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// The counterpart of putLong: starts at the highest byte and shifts it up. Four bytes from `at`
// must exist.
quint32 longAt(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Rounded up to whole bytes: 10 pixels of 1 bit give 17 / 8 = 2. The width is widened before the
// product, which could overflow 32 bits.
qsizetype lineBytes(quint32 width, quint32 bpp)
{
    return (qsizetype(width) * bpp + 7) / 8;
}

}

// Nothing is converted here: a bitmap that is not standard gives an empty array. FromRawPixels
// reads the result back.
QByteArray RawPixels(FIBITMAP *bitmap)
{
    const Library *fi = bitmap ? library() : nullptr;
    if (!fi || !isStandard(fi, bitmap))
        return QByteArray();
    const quint32 w = fi->GetWidth(bitmap), h = fi->GetHeight(bitmap), bpp = fi->GetBPP(bitmap);
    const quint32 colours = bpp <= 8 ? 1u << bpp : 0u;
    const qsizetype line = lineBytes(w, bpp);
    QByteArray bytes;
    bytes.reserve(RawHeaderSize + colours * 4 + line * h);
    bytes.append(RawMagic, 4);
    for (const quint32 value : {w, h, bpp, colours})
        putLong(bytes, value);
    if (colours)
        bytes.append(reinterpret_cast<const char *>(fi->GetPalette(bitmap)), colours * 4);
    // Only the used bytes of each line are taken, so the pitch's padding stays out and the length
    // follows from the header alone.
    for (quint32 y = 0; y < h; ++y)
        bytes.append(reinterpret_cast<const char *>(fi->GetScanLine(bitmap, int(y))), line);
    return bytes;
}

Bitmap FromRawPixels(const QByteArray &bytes)
{
    if (bytes.size() < RawHeaderSize || std::memcmp(bytes.constData(), RawMagic, 4) != 0)
        return nullptr;
    const quint32 w = longAt(bytes, 4), h = longAt(bytes, 8), bpp = longAt(bytes, 12), colours = longAt(bytes, 16);
    // The limits come before any size is computed or memory taken. The depth is tested ahead of
    // the shift, which would be undefined for 32 or more.
    if (w < 1 || h < 1 || w > quint32(MaxPictureSide) || h > quint32(MaxPictureSide) || !standardDepth(bpp)
        || colours != (bpp <= 8 ? 1u << bpp : 0u))
        return nullptr;
    const qsizetype line = lineBytes(w, bpp);
    const Library *fi = library();
    // The length must match exactly, neither short nor with a rest: 10 × 3 pixels of 1 bit need 20
    // + 2 * 4 + 3 * 2 = 34 bytes. The copies below rely on it.
    if (!fi || bytes.size() != RawHeaderSize + qsizetype(colours) * 4 + line * qsizetype(h))
        return nullptr;
    Bitmap bitmap(bpp == 32 ? fi->Allocate(int(w), int(h), 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK)
                            : fi->Allocate(int(w), int(h), int(bpp), 0, 0, 0));
    if (!bitmap)
        return nullptr;
    const char *in = bytes.constData() + RawHeaderSize;
    if (colours) {
        std::memcpy(fi->GetPalette(bitmap.get()), in, size_t(colours) * 4);
        in += colours * 4;
    }
    // Line by line, because the bitmap's own lines are padded to 4 bytes and the stored ones are
    // not.
    for (quint32 y = 0; y < h; ++y, in += line)
        std::memcpy(fi->GetScanLine(bitmap.get(), int(y)), in, size_t(line));
    return bitmap;
}

// Null or a bitmap that cannot be converted gives the picture as it is constructed. Otherwise the
// rows run from the top down without padding, as indexes with a palette or as RGB triples.
PcxEncoder::Picture PcxPicture(FIBITMAP *bitmap, bool force24)
{
    PcxEncoder::Picture picture;
    const Library *fi = bitmap ? library() : nullptr;
    Bitmap holder;
    FIBITMAP *source = fi ? standardOf(fi, bitmap, holder) : nullptr;
    if (!source)
        return picture;
    const int w = int(fi->GetWidth(source)), h = int(fi->GetHeight(source));
    const unsigned bpp = fi->GetBPP(source);
    picture.width = w;
    picture.height = h;
    if (bpp <= 8 && !force24 && fi->GetPalette(source)) {
        picture.bitsPerPixel = 8;
        picture.pixels.resize(qsizetype(w) * h);
        auto *out = reinterpret_cast<uchar *>(picture.pixels.data());
        for (int y = 0; y < h; ++y, out += w) {
            const BYTE *line = fi->GetScanLine(source, h - 1 - y);
            if (bpp == 8)
                std::memcpy(out, line, size_t(w));
            else
                for (int x = 0; x < w; ++x)
                    out[x] = uchar(indexAt(line, x, bpp));
        }
        // 256 colours of 3 bytes; entries beyond the bitmap's own palette stay black.
        picture.palette = QByteArray(768, '\0');
        const RGBQUAD *palette = fi->GetPalette(source);
        const int used = std::min<int>(int(fi->GetColorsUsed(source)), 256);
        for (int i = 0; i < used; ++i) {
            picture.palette[i * 3] = char(palette[i].rgbRed);
            picture.palette[i * 3 + 1] = char(palette[i].rgbGreen);
            picture.palette[i * 3 + 2] = char(palette[i].rgbBlue);
        }
        return picture;
    }
    const Bitmap rgb(bpp == 24 ? nullptr : fi->ConvertTo24Bits(source));
    FIBITMAP *colours = rgb ? rgb.get() : source;
    picture.bitsPerPixel = 24;
    picture.pixels.resize(qsizetype(w) * h * 3);
    auto *out = reinterpret_cast<uchar *>(picture.pixels.data());
    for (int y = 0; y < h; ++y) {
        const BYTE *in = fi->GetScanLine(colours, h - 1 - y);
        for (int x = 0; x < w; ++x, in += 3, out += 3) {
            // Written as red, green, blue whatever order FreeImage keeps in memory.
            out[0] = in[FI_RGBA_RED];
            out[1] = in[FI_RGBA_GREEN];
            out[2] = in[FI_RGBA_BLUE];
        }
    }
    return picture;
}

bool DrawImage(FIBITMAP *bitmap, QPainter &surface, int x, int y, int width, int height)
{
    const Library *fi = bitmap ? library() : nullptr;
    Bitmap holder;
    FIBITMAP *source = fi ? standardOf(fi, bitmap, holder) : nullptr;
    if (!source)
        return false;
    // `image` may borrow the pixels of `source`, so `holder` has to stay alive until the drawing
    // is done.
    const QImage image = bottomUpImage(fi, source);
    if (image.isNull())
        return false;
    // Width and height are limits, not a scale: a smaller bitmap is drawn at its own size.
    const int w = std::min(width, image.width());
    const int h = std::min(height, image.height());
    if (w > 0 && h > 0) {
        surface.save();
        // Moves the origin to the lower edge and turns the y axis up, so the bottom-up rows come
        // out upright: with y = 10 and h = 5, row 0 lands at 14 and row 4 at 10. save() and
        // restore() keep this from the caller's later drawing.
        surface.translate(x, y + h);
        surface.scale(1, -1);
        surface.drawImage(QPoint(0, 0), image, QRect(0, 0, w, h));
        surface.restore();
    }
    // True also when the limits left nothing to draw; false means that there was no usable bitmap.
    return true;
}

}
