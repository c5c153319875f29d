// Our own artwork for the about box.
#include "AboutArt.h"

#include "MessagePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Draws the about box's pictures with QPainter. The background goes onto a painter the caller
// supplies, while the other pictures are made as pixmaps and returned by value. Each pixmap is
// filled before it is painted on, because a new QPixmap has undefined content. Lettering gets its
// font here, sized in pixels so that it keeps its place among the shapes at any screen resolution.
QFont boldFont(const char *family, int pixelSize)
{
    QFont font{QString::fromLatin1(family)};
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

}

// A night sky with a few fixed stars, the program's name across the top, and the inset window that
// the text scrolls in.
void PaintAboutBackground(QPainter &p, const QRect &area, const QRect &textWindow)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x0b1633));
    sky.setColorAt(1, QColor(0x1f2f5c));
    p.fillRect(area, sky);
    // The fixed seed gives the same stars at every repaint; a random one would make them jump. The
    // unsigned arithmetic wraps at 32 bits by definition.
    quint32 seed = 7;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The remainder keeps x within 0 to width - 1, so the area must not be empty. The first
        // number is 1025555898, which puts the first star at x = 298 in an area 400 wide.
        const int x = int(seed % quint32(area.width()));
        seed = seed * 1664525u + 1013904223u;
        const int y = int(seed % quint32(area.height()));
        // The top four bits give 0 to 15, so the opacity runs from 60 to 210 in steps of 10.
        p.setBrush(QColor(255, 255, 255, 60 + int(seed >> 28) * 10));
        p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    }
    const QRect title(area.left() + 20, area.top() + 10, area.width() - 40, 48);
    QLinearGradient gold(title.topLeft(), title.bottomLeft());
    gold.setColorAt(0, QColor(0xffe9a8));
    gold.setColorAt(1, QColor(0xd99a2b));
    QPainterPath name;
    // The name is a path because drawText could not give it both an outline and a gradient
    // filling. The point passed is the baseline: with the area's top at 0 the title ends at 57 and
    // the letters stand on 49.
    name.addText(title.left(), title.bottom() - 8, boldFont("DejaVu Serif", 40), QStringLiteral("Quarlind"));
    p.setPen(QPen(QColor(0x5a3a08), 1.5));
    p.setBrush(gold);
    p.drawPath(name);
    p.setPen(QColor(0xaebbe0));
    p.setFont(boldFont("DejaVu Sans", 12));
    p.drawText(title.left() + 4, title.bottom() + 10, QStringLiteral("for Rocks'n'Diamonds games"));
    p.setPen(QPen(QColor(0x4b5f96), 1));
    p.setBrush(QColor(0x060b1c));
    // The frame lies 4.5 pixels outside the text window, and the half pixel centres the one-pixel
    // line on whole pixels, which keeps its straight sides sharp.
    p.drawRoundedRect(QRectF(textWindow).adjusted(-4.5, -4.5, 4.5, 4.5), 6, 6);
}

// The program's gem on a framed tile.
QPixmap AboutSlidePicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(size / 2.0, size / 2.0), size / 1.6);
    glow.setColorAt(0, QColor(0x3d5ca8));
    glow.setColorAt(1, QColor(0x0d1530));
    p.setPen(QPen(QColor(0xd9a441), 3));
    p.setBrush(glow);
    // Half the pen's width is left free on each side: at size 80 the outline runs from 1.5 to 78.5
    // and its stroke just reaches 0 and 80 without being cut off.
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 10, 10);
    // Three quarters of the tile, centred: at size 80 the gem is 60 wide and starts at 10.
    const int gem = size * 3 / 4;
    p.drawPixmap((size - gem) / 2, (size - gem) / 2, ProgramIconPixmap(gem));
    return pixmap;
}

// A letter with a red seal.
QPixmap AboutMailPicture()
{
    QPixmap pixmap(72, 52);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF letter(2.5, 6.5, 66, 42);
    p.setPen(QPen(QColor(0x7a6a4a), 1.5));
    p.setBrush(QColor(0xf6efdc));
    p.drawRect(letter);
    p.drawLine(letter.topLeft(), QPointF(letter.center().x(), letter.top() + 24));
    p.drawLine(letter.topRight(), QPointF(letter.center().x(), letter.top() + 24));
    p.setPen(QPen(QColor(0x7a1010), 1));
    p.setBrush(QColor(0xc0282d));
    // Drawn after the flap's two lines, since it covers the point where they meet.
    p.drawEllipse(QPointF(letter.center().x(), letter.top() + 24), 7, 7);
    p.setPen(Qt::white);
    p.setFont(boldFont("DejaVu Sans", 9));
    p.drawText(QRectF(letter.center().x() - 7, letter.top() + 17, 14, 14), Qt::AlignCenter, QStringLiteral("@"));
    return pixmap;
}

// What is left when the words run out.
QPixmap AboutErrorPicture(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(0x060b1c));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(10, 10), QSizeF(size.width() - 20, size.height() - 20));
    p.setPen(QPen(QColor(0xff4040), 2));
    p.setBrush(QColor(0x2a0606));
    p.drawRect(box);
    p.setPen(QColor(0xff5a5a));
    p.setFont(boldFont("DejaVu Sans Mono", 30));
    p.drawText(box.adjusted(0, 16, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("ERROR"));
    p.setFont(boldFont("DejaVu Sans Mono", 13));
    p.setPen(QColor(0xffc0c0));
    // The text starts 80 pixels down to clear the heading, which starts at 16 and is 30 high, and
    // wraps 12 pixels inside the box.
    p.drawText(box.adjusted(12, 80, -12, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Out of words.\nThe rest of this box\nwas left to you.\n\n"
                              "Press Esc to get back to work."));
    return pixmap;
}
