// Our own toolbar artwork: a small tile with a glyph, coloured by the button's family.
#include "ToolbarArt.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct Art {
    const char *tag;
    const char *glyph;  // UTF-8
    QRgb colour;
};

constexpr QRgb FileColour = 0x2f6db5, EditColour = 0x3b8a3e, FindColour = 0x8a5a00, ViewColour = 0x6a3fa0,
               GameColour = 0xb03030, ExtraColour = 0x206c78;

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
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? size * 9 / 16 : size * 11 / 16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

}

QIcon ToolbarIcon(const QString &tag)
{
    for (const Art &art : arts) {
        if (tag == QLatin1String(art.tag)) {
            QIcon icon;
            for (int size : {16, 24, 32})
                icon.addPixmap(tile(QString::fromUtf8(art.glyph), QColor(art.colour), size));
            return icon;
        }
    }
    return QIcon();
}

QIcon ModeIcon(int mode)
{
    // Same order as the document modes.
    static const Art modes[8] = {
        {"text", "T", 0x707070}, {"graphics", "G", 0x2f6db5}, {"sounds", "S", 0x3b8a3e}, {"music", "M", 0x8a5a00},
        {"levelinfo", "L", 0xb03030}, {"helptext", "H", 0x6a3fa0}, {"helpanim", "A", 0x206c78},
        {"editorsetup", "E", 0x9a6a20},
    };
    const Art &art = modes[qBound(0, mode, 7)];
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(tile(QString::fromUtf8(art.glyph), QColor(art.colour), size));
    return icon;
}
