// Status bar panels with a picture before their text.
#include "StatusPanel.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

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
    if (m_numbersFitted) {
        m_fittedFor.clear();
        fitToNumbers();
    }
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

void StatusPanel::setNumbersText(const QString &text)
{
    if (text == QLabel::text())
        return;
    // With its size fixed, the label's new text asks for no new layout.
    setText(text);
    // A hidden panel has not been laid out yet: its height is not the bar's.
    if (!isVisible())
        return;
    m_numbersFitted = true;
    fitToNumbers();
}

// The width is reckoned as QLabel reckons its size hint, which cannot serve here: it never falls
// below the fixed width. The height stays the one the bar gave the panel.
void StatusPanel::fitToNumbers()
{
    const QFontMetrics metrics(font());
    if (m_widestDigit.isNull()) {
        m_widestDigit = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(m_widestDigit))
                m_widestDigit = QChar(digit);
    }
    QString widest = text();
    for (QChar &c : widest)
        if (c.isDigit())
            c = m_widestDigit;
    // Most new texts differ only in their digits.
    if (widest == m_fittedFor)
        return;
    m_fittedFor = widest;
    int indentation = indent();
    if (indentation < 0)
        indentation = frameWidth() > 0 ? metrics.horizontalAdvance(u'x') - 2 * margin() : 0;
    const int around = width() - contentsRect().width() + 2 * margin() + std::max(0, indentation);
    setFixedSize(around + metrics.boundingRect(QRect(), int(alignment()), widest).width(), height());
}

void StatusPanel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new font or style needs another size: the bar lays the panel out afresh, and the next text
    // fixes that size.
    if (m_numbersFitted && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        m_numbersFitted = false;
        m_widestDigit = QChar();
        m_fittedFor.clear();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}
