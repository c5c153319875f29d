// Status bar panels with a picture before their text.
#include "StatusPanel.h"

#include <QPainter>

namespace {

constexpr int PanelPictureSize = 16, PictureGap = 4;

}

void StatusPanel::setPicture(const QIcon &picture)
{
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    // The indent keeps the text clear of the picture and widens the panel's size hint to match.
    setIndent(m_picture.isNull() ? -1 : PanelPictureSize + 2 * PictureGap);
    update();
}

void StatusPanel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_picture.isNull())
        return;
    const QRect area = contentsRect();
    const QRect target(area.left() + PictureGap, area.top() + (area.height() - PanelPictureSize) / 2, PanelPictureSize,
                       PanelPictureSize);
    QPainter painter(this);
    m_picture.paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
