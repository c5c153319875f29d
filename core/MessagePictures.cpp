// Our own artwork for the message box pictures, painted at run time so that no image file is needed.
#include "MessagePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

// Works in fractions of r, so the same gem serves message picture 10 and the program icon at every
// size. The edge and facet shades are derived from base, so a caller picks one colour. The
// painter's pen and brush are left changed.
void drawGem(QPainter &p, const QRectF &r, const QColor &base)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QPointF top[4] = {{x + w * 0.25, y + h * 0.15}, {x + w * 0.75, y + h * 0.15},
                            {x + w, y + h * 0.4}, {x, y + h * 0.4}};
    // The triangle's upper edge is the trapezoid's lower edge, both at 40% of the height, so no
    // gap shows between them. For picture 10, r is (2, 3, 28, 26): that edge lies at y = 13.4 and
    // the tip at (16, 27.7).
    const QPointF bottom[3] = {{x, y + h * 0.4}, {x + w, y + h * 0.4}, {x + w * 0.5, y + h * 0.95}};
    p.setPen(QPen(base.darker(180), 1));
    p.setBrush(base.lighter(140));
    p.drawPolygon(top, 4);
    p.setBrush(base);
    p.drawPolygon(bottom, 3);
    // The three facet lines come after both fills, since the fill of the lower triangle would
    // cover them.
    p.setPen(QPen(base.lighter(170), 1));
    p.drawLine(QPointF(x + w * 0.5, y + h * 0.4), QPointF(x + w * 0.5, y + h * 0.95));
    p.drawLine(QPointF(x + w * 0.25, y + h * 0.4), QPointF(x + w * 0.5, y + h * 0.95));
    p.drawLine(QPointF(x + w * 0.75, y + h * 0.4), QPointF(x + w * 0.5, y + h * 0.95));
}

// The coordinates are fixed for the 32-pixel pictures 6 and 9, which draw their cross or question
// mark over the finished page.
void drawPage(QPainter &p, const QColor &ink)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    // Five corners instead of four: the step from (21, 2) to (26, 7) cuts off the upper right
    // corner.
    const QPointF page[5] = {{7, 2}, {21, 2}, {26, 7}, {26, 30}, {7, 30}};
    p.drawPolygon(page, 5);
    p.setPen(QPen(ink, 1.5));
    // The lines lie at y = 10, 14, 18, 22 and 26, so the last one stays above the page's lower
    // edge at 30.
    for (int line = 0; line < 5; ++line)
        p.drawLine(QPointF(10, 10 + line * 4), QPointF(23, 10 + line * 4));
}

void drawCentredText(QPainter &p, const QRectF &r, const QString &text, const QColor &colour, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    // A size in pixels, not points, keeps the sign in proportion to the picture whatever the
    // screen's resolution.
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Coordinates are absolute: a 32-pixel square, but 24 pixels for number 11. Each case sets its own
// pen and brush before it draws, because the helpers leave theirs behind. There is no case 1; it
// is reached through default.
void paintPicture(QPainter &p, int number)
{
    switch (number) {
    case 2:  // a question mark in a blue circle
        p.setPen(QPen(QColor(0, 40, 140), 1));
        p.setBrush(QColor(40, 100, 220));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        drawCentredText(p, QRectF(2, 2, 28, 28), QStringLiteral("?"), Qt::white, 20);
        break;
    case 3: {  // an exclamation mark in a yellow triangle
        const QPointF tri[3] = {{16, 2}, {30, 29}, {2, 29}};
        p.setPen(QPen(QColor(120, 90, 0), 1.5));
        p.setBrush(QColor(255, 210, 0));
        p.drawPolygon(tri, 3);
        // The text area starts at y = 9, not at the triangle's top, so the mark is centred at y =
        // 19, where the triangle is wide enough for it.
        drawCentredText(p, QRectF(2, 9, 28, 20), QStringLiteral("!"), Qt::black, 17);
        break;
    }
    case 4:  // a white cross in a red circle
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(215, 30, 30));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    case 5: {  // a hand in a red octagon
        QPolygonF octagon;
        for (int k = 0; k < 8; ++k) {
            // The offset of 22.5 degrees stands the octagon on a flat side. Corners 0 and 7, at
            // 22.5 and 337.5 degrees, both get x of about 29.4 and so form an upright right edge.
            const double a = (22.5 + 45.0 * k) * M_PI / 180.0;
            octagon << QPointF(16 + 14.5 * std::cos(a), 16 + 14.5 * std::sin(a));
        }
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(200, 20, 20));
        p.drawPolygon(octagon);
        // Palm, fingers and thumb overlap and must merge into one white hand; with a pen their
        // outlines would show as seams.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(11, 14, 11, 10), 3, 3);                 // palm
        // The outer fingers start 2 lower than the middle ones. All are 9 high and so end at y =
        // 16 or 18, inside the palm, which begins at 14. The last one spans x = 19.4 to 21.8, just
        // within the palm's right edge at 22.
        for (int f = 0; f < 4; ++f)
            p.drawRoundedRect(QRectF(11 + f * 2.8, 7 + (f == 0 || f == 3 ? 2 : 0), 2.4, 9), 1.2, 1.2);
        p.drawRoundedRect(QRectF(20, 15, 5, 2.6), 1.2, 1.2);             // thumb
        break;
    }
    case 6:  // a text page crossed out in red
        drawPage(p, QColor(60, 60, 60));
        p.setPen(QPen(QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(28, 28));
        p.drawLine(QPointF(28, 5), QPointF(5, 28));
        break;
    case 7:  // a screen with a painter's palette
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(QColor(70, 70, 80));
        p.drawRoundedRect(QRectF(2, 3, 28, 21), 2, 2);
        p.setBrush(QColor(190, 220, 255));
        p.drawRect(QRectF(4, 5, 24, 17));
        p.setBrush(QColor(80, 80, 80));
        p.drawRect(QRectF(12, 24, 8, 3));
        p.drawRect(QRectF(8, 27, 16, 2));
        p.setBrush(QColor(205, 160, 100));
        p.drawEllipse(QRectF(8, 7, 16, 13));
        for (const auto &[pt, colour] : {std::pair{QPointF(12, 11), QColor(Qt::red)},
                                         std::pair{QPointF(16, 10), QColor(Qt::blue)},
                                         std::pair{QPointF(20, 12), QColor(Qt::green)},
                                         std::pair{QPointF(13, 16), QColor(Qt::yellow)}}) {
            p.setBrush(colour);
            p.setPen(Qt::NoPen);
            p.drawEllipse(pt, 1.8, 1.8);
        }
        break;
    case 8:  // a yellow smiling face
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 220, 40));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(11, 12), 2, 2.6);
        p.drawEllipse(QPointF(21, 12), 2, 2.6);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. From 200
        // degrees over 140 it runs to 340, through the lowest point at 270, which makes the smile.
        p.drawArc(QRectF(8, 9, 16, 14), 200 * 16, 140 * 16);
        break;
    case 9:  // a page with a question mark
        drawPage(p, QColor(180, 180, 180));
        drawCentredText(p, QRectF(7, 6, 19, 22), QStringLiteral("?"), QColor(0, 70, 200), 18);
        break;
    case 10:  // a green cut gem
        drawGem(p, QRectF(2, 3, 28, 26), QColor(20, 170, 70));
        break;
    case 11: {  // a golden padlock, 24 x 24
        p.setPen(QPen(QColor(120, 90, 10), 2.5));
        p.setBrush(Qt::NoBrush);
        // The upper half of an ellipse ends at y = 9 on both sides; the two straight lines carry
        // it on to 11. The body starts at 10 and is painted afterwards, so it hides their ends.
        p.drawArc(QRectF(6, 2, 12, 14), 0, 180 * 16);
        p.drawLine(QPointF(6, 9), QPointF(6, 11));
        p.drawLine(QPointF(18, 9), QPointF(18, 11));
        p.setPen(QPen(QColor(140, 100, 0), 1));
        p.setBrush(QColor(230, 180, 30));
        p.drawRoundedRect(QRectF(3, 10, 18, 13), 2, 2);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(12, 15), 1.8, 1.8);
        // The slot begins at the centre of the round hole and is centred on the same x = 12, so
        // the two join into one keyhole.
        p.drawRect(QRectF(11.3, 15, 1.4, 4));
        break;
    }
    case 12: {  // an orange cube
        // The three faces share the corner (16, 15) and their neighbouring edges, so a moved point
        // must be moved in each face that uses it. Shades darken from top to left to right.
        const QPointF top[4] = {{16, 3}, {29, 9}, {16, 15}, {3, 9}};
        const QPointF left[4] = {{3, 9}, {16, 15}, {16, 30}, {3, 23}};
        const QPointF right[4] = {{16, 15}, {29, 9}, {29, 23}, {16, 30}};
        p.setPen(QPen(QColor(120, 50, 0), 1));
        p.setBrush(QColor(255, 180, 80));
        p.drawPolygon(top, 4);
        p.setBrush(QColor(240, 130, 20));
        p.drawPolygon(left, 4);
        p.setBrush(QColor(200, 95, 0));
        p.drawPolygon(right, 4);
        break;
    }
    default:  // 1: a blue letter i in a speech bubble
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2, 2, 28, 22), 8, 8);
        QPolygonF tail;
        // Two of the tail's points lie inside the bubble, whose lower edge is at 24, so the shapes
        // overlap and can be merged.
        tail << QPointF(8, 22) << QPointF(6, 30) << QPointF(15, 23);
        bubble.addPolygon(tail);
        // Merges the two shapes into one path without crossing edges; otherwise the pen would
        // trace both outlines across each other.
        bubble = bubble.simplified();
        p.setPen(QPen(QColor(40, 80, 160), 1));
        p.setBrush(Qt::white);
        p.drawPath(bubble);
        drawCentredText(p, QRectF(2, 2, 28, 22), QStringLiteral("i"), QColor(20, 70, 200), 18);
        break;
    }
}

}

QPixmap MessagePicture(int number)
{
    if (number < 1 || number > 12)
        number = 1;
    // The side must match the coordinates in paintPicture: nothing is scaled, so a larger pixmap
    // would only add an empty margin.
    const int side = number == 11 ? 24 : 32;
    QPixmap pixmap(side, side);
    // A new pixmap has undefined contents, and the pictures do not cover all of it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintPicture(p, number);
    return pixmap;
}

QString MessagePictureName(int number)
{
    // Same order as the pictures of paintPicture.
    static const char *const names[] = {"Information", "Question", "Warning", "Error", "Stop", "Page crossed out",
                                        "Palette", "Smiling face", "Page with a question mark", "Gem", "Padlock",
                                        "Cube"};
    // The same fallback as in MessagePicture, so words and picture agree: 0 and 13 both give
    // "Information".
    if (number < 1 || number > 12)
        number = 1;
    return QLatin1String(names[number - 1]);
}

// Does not clear the background; the caller provides it, as ProgramIconPixmap does with a
// transparent fill.
void PaintProgramIcon(QPainter &p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of half a unit keeps the one-unit outline on whole pixels at the sides: for size
    // 32 the gem spans 0.5 to 31.5.
    drawGem(p, QRectF(0.5, 0.5, size - 1, size - 1), QColor(30, 120, 230));
}

QPixmap ProgramIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintProgramIcon(p, size);
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn afresh instead of being scaled from one image, which keeps the edges
    // sharp at small sizes.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}
