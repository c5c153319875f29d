// The cool bar: rows of bands, each band a grip and its control.
#include "CoolBar.h"

#include <QPainter>
#include <QStyle>
#include <numeric>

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
    // The bands in rows: a band asks for a new row, unless its row would be empty.
    QList<QList<int>> rows;
    for (int i = 0; i < m_bands.size(); ++i) {
        if (!m_bands[i].child)
            continue;
        if (rows.isEmpty() || (m_bands[i].newRow && !rows.last().isEmpty()))
            rows.append(QList<int>());
        rows.last().append(i);
    }
    int y = 0;
    for (const QList<int> &row : rows) {
        QList<int> widths, least;
        int rowHeight = 0;
        for (const int i : row) {
            const QWidget *child = m_bands[i].child;
            const QSize wanted = child->sizeHint().expandedTo(child->minimumSize());
            widths << qMax(m_bands[i].width, wanted.width() + Grip);
            least << child->minimumSizeHint().expandedTo(child->minimumSize()).width() + Grip;
            rowHeight = qMax(rowHeight, wanted.height());
        }
        // A row wider than the bar gives way from its right end, each band down to its least width:
        // a toolbar then shows the buttons that do not fit behind its arrow.
        int excess = int(std::accumulate(widths.begin(), widths.end(), 0)) - width();
        for (qsizetype k = widths.size() - 1; k >= 0 && excess > 0; --k) {
            const int give = qMin(excess, qMax(0, widths[k] - least[k]));
            widths[k] -= give;
            excess -= give;
        }
        // The last band of a row takes what is left.
        if (excess < 0)
            widths.last() -= excess;
        int x = 0;
        for (qsizetype k = 0; k < row.size(); ++k) {
            QWidget *child = m_bands[row[k]].child;
            const int childHeight = child->sizeHint().expandedTo(child->minimumSize()).height();
            child->setGeometry(x + Grip, y, widths[k] - Grip, childHeight);
            child->show();
            x += widths[k];
        }
        y += rowHeight + RowGap;
    }
    const int height = rows.isEmpty() ? 0 : y - RowGap;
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
