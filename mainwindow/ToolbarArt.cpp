// Our own artwork: toolbar tiles with a glyph coloured by the button's family, and a sheet per document mode.
#include "ToolbarArt.h"

#include "SoftAssert.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <array>

namespace {

// Paints button, chevron and document-mode pictures from a glyph and a colour and hands them out
// as icons. A tag or number picks the glyph and colour, paintedIcon joins them to a painting
// function in a PaintedIconEngine, and the engine calls that function when a size is first asked
// for. The numbered lists keep their icons in static arrays, so repeated calls share the painted
// pixmaps, while ToolbarIcon and ExtensionIcon build a new icon at each call.
struct Art {
    const char *tag;
    const char *glyph;  // UTF-8
    // Written as 0xRRGGBB with no alpha: QColor ignores the alpha of a QRgb and makes the colour
    // opaque.
    QRgb colour;
};

constexpr QRgb FileColour = 0x2f6db5, EditColour = 0x3b8a3e, FindColour = 0x8a5a00, ViewColour = 0x6a3fa0,
               GameColour = 0xb03030, ExtraColour = 0x206c78;

// ToolbarIcon searches this table by tag, and buttonFaces repeats the tags as plain strings. A tag
// renamed here must be renamed there too, or that number yields a null icon.
const Art arts[] = {
    {"new", "\u2731", FileColour}, {"open", "\u25B2", FileColour}, {"recent", "\u21BA", FileColour},
    {"revert_to_saved", "\u21B6", FileColour}, {"insert_file", "\u21B3", FileColour}, {"project", "P", FileColour},
    {"save", "\u25BC", FileColour}, {"save_as", "\u25BD", FileColour}, {"open_tab", "+", FileColour},
    {"close_tab", "\u2212", FileColour}, {"close_all_tabs", "\u00D7", FileColour},
    {"undo", "\u21B6", EditColour}, {"redo", "\u21B7", EditColour}, {"cut", "\u2702", EditColour},
    {"cut_append", "\u2702+", EditColour}, {"copy", "\u2750", EditColour}, {"paste", "\u2398", EditColour},
    {"select_line", "\u2015", EditColour}, {"select_element_block", "\u2630", EditColour},
    {"select_between_comments", "#\u2195", EditColour}, {"select_all", "\u25A3", EditColour},
    {"quick_element", "Q", EditColour}, {"edit_element", "E", EditColour}, {"quick_preview", "\u25C9", EditColour},
    {"edit_animation", "\u25B6", EditColour}, {"insert_comment_separator", "#-", EditColour},
    {"comment_selected", "#", EditColour}, {"uncomment_selected", "\u2205", EditColour},
    {"tidy_up", "\u2261", EditColour},
    {"find", "F", FindColour}, {"find_next", "F\u2192", FindColour}, {"find_previous", "\u2190F", FindColour},
    {"replace", "R", FindColour}, {"goto_comment_separator", "#?", FindColour},
    {"goto_next_comment", "#\u2193", FindColour}, {"goto_previous_comment", "#\u2191", FindColour},
    {"goto_line_number", "L", FindColour}, {"goto_top", "\u2912", FindColour}, {"goto_bottom", "\u2913", FindColour},
    {"line_numbers", "12", ViewColour}, {"spaces_tabs", "\u00B7\u2192", ViewColour},
    {"syntax_colours", "\u25D1", ViewColour}, {"super_tab", "\u21E5", ViewColour},
    {"run_rnd", "\u25B6", GameColour}, {"run_rnd_fast", "\u25B6\u25B6", GameColour}, {"rnd_levman", "Lv", GameColour},
    {"check_for_errors", "\u2713", GameColour}, {"view_error_log", "!", GameColour},
    {"extract_rnd", "\u21E9", GameColour},
    {"game_structure_wizard", "W", ExtraColour}, {"make_level_palette", "\u25A6", ExtraColour},
    {"make_headline", "Aa", ExtraColour}, {"pcx_lab", "\u2697", ExtraColour}, {"avi_to_bitmap", "\u25A4", ExtraColour},
    {"basic", "B", ExtraColour}, {"options", "\u2699", ExtraColour}, {"help", "?", ExtraColour},
};

QPixmap tile(const QString &glyph, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so without this the area outside the rounded corners
    // would show leftovers.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // The half-pixel inset centres the one-pixel outline on whole pixels: at size 16 the rectangle
    // runs from 0.5 to 15.5, with corners of radius 3.2.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Longer glyphs get a smaller font to fit the tile. At size 16 a single character is 11 pixels
    // high, and a pair such as "Lv" is 9.
    font.setPixelSize(glyph.size() > 1 ? size * 9 / 16 : size * 11 / 16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

using PictureArt = QPixmap (*)(const QString &glyph, const QColor &colour, int size);

// A picture painted in the sizes 16, 24 and 32, each when it is first shown: a toolbar shows one size,
// and the menus show theirs only when opened. Other sizes take the nearest larger one, scaled down,
// and other modes the style's version of it, as for a picture made of pixmaps.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(PictureArt art, const QString &glyph, QRgb colour)
        : m_art(art), m_glyph(glyph), m_colour(colour)
    {
    }

    // QIcon clones its engine when a shared icon is about to be changed. The copy takes the
    // pixmaps painted so far along, so they need no repainting.
    QIconEngine *clone() const override { return new PaintedIconEngine(*this); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}}; }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = paintedSide(size);
        // Fits the painted square into the request without enlarging it. A request of 20 x 16 uses
        // side 24 and gives 16 x 16, and one of 48 x 48 uses side 32 and stays at 32 x 32.
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo({side, side});
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = paintedSide(size);
        // Sides 16, 24 and 32 give slots 0, 1 and 2, as in 24 / 8 - 2 = 1. Another painted size
        // needs paintedSide, availableSizes, this formula and the array's length to agree.
        QPixmap &painted = m_painted[size_t(side / 8 - 2)];
        if (painted.isNull())
            painted = m_art(m_glyph, QColor(m_colour), side);
        // Scaling and mode changes work on this copy, so the slot keeps the normal picture at its
        // full painted side for later requests.
        QPixmap picture = painted;
        const QSize shown = actualSize(size, mode, state);
        if (shown != picture.size())
            picture = picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The other modes are derived again at each request and not kept, so they follow the
        // application's current style and palette.
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The smallest painted size that covers the request, else the largest.
    static int paintedSide(const QSize &size)
    {
        // The longer side decides, so a request of 10 x 20 is served from the 24-pixel picture.
        const int wanted = qMax(size.width(), size.height());
        return wanted <= 16 ? 16 : wanted <= 24 ? 24 : 32;
    }

    PictureArt m_art;
    QString m_glyph;
    QRgb m_colour;
    std::array<QPixmap, 3> m_painted;  // 16, 24, 32
};

QIcon paintedIcon(PictureArt art, const QString &glyph, QRgb colour)
{
    // The icon takes ownership of the engine and deletes it with its last copy.
    return QIcon(new PaintedIconEngine(art, glyph, colour));
}

}

namespace {

// A chevron pointing right ("h") or down ("v"), drawn as lines: no font is needed for it.
QPixmap chevrons(const QString &direction, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Turns the same drawing to point down: a point (x, y) lands at (size - y, x). The move must
    // come before the rotation, which alone would swing the drawing out of the pixmap on the left.
    if (direction == QLatin1String("v"))
        p.translate(size, 0), p.rotate(90);
    const qreal step = size / 4.0, middle = size / 2.0;
    // Two chevrons side by side. At size 16 they start at x = 4 and x = 8, each reaching 4 to the
    // right, with arms from y = 4 to y = 12 around the middle at 8.
    for (const qreal x : {size * 0.25, size * 0.5}) {
        QPainterPath path;
        path.moveTo(x, middle - step);
        path.lineTo(x + step, middle);
        path.lineTo(x, middle + step);
        p.drawPath(path);
    }
    return pixmap;
}

}

QIcon ExtensionIcon(Qt::Orientation orientation, const QColor &colour)
{
    // The direction travels in the glyph argument, because every PictureArt function has the same
    // signature. The colour is fixed in the icon here, so a later palette change shows only in an
    // icon asked for afterwards.
    return paintedIcon(chevrons, orientation == Qt::Horizontal ? QStringLiteral("h") : QStringLiteral("v"),
                       colour.rgb());
}

QIcon ToolbarIcon(const QString &tag)
{
    // Tags are compared exactly, upper and lower case included. One that is not in the table ends
    // in the null icon below.
    for (const Art &art : arts)
        if (tag == QLatin1String(art.tag))
            return paintedIcon(tile, QString::fromUtf8(art.glyph), art.colour);
    return QIcon();
}

namespace {

// imgButtonFace: the toolbar picture under each number; numbers 55 and 57 hold none.
const char *const buttonFaces[59] = {
    "open_tab", "insert_file", "close_all_tabs", "new", "open", "options", "project", "recent",
    "revert_to_saved", "save", "save_as", "close_tab",                                              // 1-12
    "comment_selected", "copy", "cut", "edit_animation", "edit_element", "insert_comment_separator",
    "paste", "quick_element", "quick_preview", "redo", "select_between_comments",
    "select_element_block", "select_all", "select_line", "tidy_up", "uncomment_selected", "undo",  // 13-29
    "find", "find_next", "find_previous", "goto_bottom", "goto_comment_separator", "goto_line_number",
    "goto_next_comment", "goto_previous_comment", "goto_top", "replace",                           // 30-39
    "line_numbers", "spaces_tabs", "syntax_colours", "super_tab",                                   // 40-43
    "run_rnd", "run_rnd_fast", "check_for_errors", "view_error_log", "extract_rnd",                 // 44-48
    "avi_to_bitmap", "make_headline", "make_level_palette", "pcx_lab", "game_structure_wizard",    // 49-53
    "help", nullptr, "cut_append", nullptr, "rnd_levman", "basic",                                  // 54-59
};

struct ModeArt {
    const char *glyph;  // UTF-8
    QRgb colour;
};

// Same order as DocumentMode.
const ModeArt modeArts[DocumentModeCount] = {
    {"\u2261", 0x606870}, {"\u25A6", 0x2f6db5}, {"\u223F", 0x3b8a3e}, {"\u266B", 0x6a3fa0},
    {"\u2592", 0xa0641e}, {"?", 0x206c78},      {"?\u25B8", 0x2a8a9a}, {"\u2699", 0xb03030},
};

// A sheet of paper with a folded corner and the mode's glyph.
QPixmap page(const QString &glyph, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the fold is 4.8 wide and the sheet runs from x = 1.92 to x = 14.08, leaving equal
    // margins on both sides.
    const qreal fold = size * 0.3, left = size * 0.12, right = size - size * 0.12;
    QPainterPath sheet;
    // The outline cuts straight across the top right corner, and the triangle drawn after it lies
    // on the inner side of that cut as the turned-down flap.
    sheet.moveTo(left, 0.5);
    sheet.lineTo(right - fold, 0.5);
    sheet.lineTo(right, fold);
    sheet.lineTo(right, size - 0.5);
    sheet.lineTo(left, size - 0.5);
    sheet.closeSubpath();
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(QColor(0xfbfbf6));
    p.drawPath(sheet);
    p.setBrush(colour.lighter(150));
    p.drawPolygon(QPolygonF{{right - fold, 0.5}, {right - fold, fold}, {right, fold}});
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? size * 8 / 16 : size * 11 / 16);
    p.setFont(font);
    // The sheet's outline used a darker pen, so the glyph needs the mode's own colour set again.
    p.setPen(colour);
    // The text area starts below the top edge to keep the glyph clear of the flap: at size 16 it
    // begins at y = 2.88, which puts the centre at 9.44 instead of 8.
    p.drawText(QRectF(left, fold * 0.6, right - left, size - fold * 0.6), Qt::AlignCenter, glyph);
    return pixmap;
}

}

QIcon ButtonFacePicture(int index)
{
    static QIcon pictures[60];  // made once: the menus take them at every activation
    // The range tests must come first, as they guard the table read after them. Numbers count from
    // 1 and the table from 0, so number 1 reads buttonFaces[0].
    if (index < 1 || index > 59 || !buttonFaces[index - 1])
        return QIcon();
    // A null slot means not made yet.
    if (pictures[index].isNull())
        pictures[index] = ToolbarIcon(QLatin1String(buttonFaces[index - 1]));
    return pictures[index];
}

QIcon ModePicture(int index)
{
    // One slot more than there are modes, so that the number serves directly as the index and slot
    // 0 stays empty.
    static QIcon pictures[DocumentModeCount + 1];
    if (index < 1 || index > DocumentModeCount)
        return QIcon();
    if (pictures[index].isNull())
        pictures[index] = paintedIcon(page, QString::fromUtf8(modeArts[index - 1].glyph), modeArts[index - 1].colour);
    return pictures[index];
}

QIcon ModeIcon(DocumentMode mode)
{
    QL_ASSERT(IsDocumentMode(mode), return QIcon());
    // ModePicture takes the 1 off again, so a mode reads modeArts[mode]. The match between mode
    // and picture rests on the table's order alone.
    return ModePicture(mode + 1);
}

QIcon GotoPicture(int index)
{
    static QIcon pictures[67];
    // 65 lies between the two macro pictures and has none. Without its own test it would fall
    // through the ranges below and come out as the plain "#".
    if (index < 1 || index > 66 || index == 65)
        return QIcon();
    if (pictures[index].isNull()) {
        // Digits, small and capital letters each have a colour of their own.
        QString glyph = QStringLiteral("#");
        // Index 1 matches none of the ranges and keeps this grey and the "#".
        QRgb colour = 0x606870;
        if (index >= 2 && index <= 11) {
            // The ranges undo the offsets of SeparatorNodeFor: index 5 gives "3", 12 gives "a" and
            // 63 gives "Z". A change to either side must be made in both.
            glyph = QChar(u'0' + (index - 2));
            colour = 0x2f6db5;
        } else if (index >= 12 && index <= 37) {
            glyph = QChar(u'a' + (index - 12));
            colour = 0x3b8a3e;
        } else if (index >= 38 && index <= 63) {
            glyph = QChar(u'A' + (index - 38));
            colour = 0xb03030;
        } else if (index == 64) {
            // 64 and 66 are the numbers MacroNodeFor hands out, for a name with a key and for any
            // other.
            glyph = QStringLiteral("$");
            colour = GameColour;
        } else if (index == 66) {
            glyph = QStringLiteral("\u25B6");
            colour = ExtraColour;
        }
        pictures[index] = paintedIcon(tile, glyph, colour);
    }
    return pictures[index];
}
