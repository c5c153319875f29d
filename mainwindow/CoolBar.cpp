// The cool bar: rows of bands, each band a grip and its control.
#include "CoolBar.h"

#include <QPainter>
#include <QStyle>

namespace {
constexpr int Grip = 8, RowGap = 2;
}

CoolBar::CoolBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CoolBar"));
}

void CoolBar::addBand(const QString &tag, QWidget *child, int width, bool newRow)
{
    child->setParent(this);
    m_bands.append({tag, child, width, newRow});
    relayout();
}

void CoolBar::setBand(int index, const Band &band)
{
    if (index < 0 || index >= m_bands.size())
        return;
    if (band.child && band.child != m_bands[index].child)
        band.child->setParent(this);
    m_bands[index] = band;
    relayout();
}

void CoolBar::relayout()
{
    int x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < m_bands.size(); ++i) {
        Band &band = m_bands[i];
        if (!band.child)
            continue;
        const bool lastInRow = i + 1 == m_bands.size() || m_bands[i + 1].newRow;
        if (i > 0 && band.newRow && x > 0) {
            x = 0;
            y += rowHeight + RowGap;
            rowHeight = 0;
        }
        const QSize wanted = band.child->sizeHint().expandedTo(band.child->minimumSize());
        const int childHeight = wanted.height();
        int width = qMax(band.width, wanted.width() + Grip);
        if (lastInRow)  // the last band of a row takes what is left
            width = qMax(width, this->width() - x);
        band.child->setGeometry(x + Grip, y, width - Grip, childHeight);
        band.child->show();
        x += width;
        rowHeight = qMax(rowHeight, childHeight);
    }
    const int height = y + rowHeight;
    setFixedHeight(height);
    if (height != m_height) {
        m_height = height;
        emit HeightChanged(height);
    }
    update();
}

void CoolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CoolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Mid);
    for (const Band &band : m_bands) {
        if (!band.child)
            continue;
        const QRect r = band.child->geometry();
        for (int dy = r.top() + 4; dy < r.bottom() - 3; dy += 3)
            painter.fillRect(r.left() - Grip + 2, dy, 3, 1, dark);
    }
}
