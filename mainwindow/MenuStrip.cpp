// Title strips of the menus, drawn as a gradient band once they are marked.
#include "MenuStrip.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace {

// Gives a menu item a second look as a coloured title band. MenuStripAction holds the mark, and
// createWidget answers a menu's request with a StripBand or, while unmarked, with nothing. Because
// that request comes when the item is added, setTitleStrip takes the item out and puts it back.
class StripBand : public QWidget {
public:
    StripBand(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
    {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        // Mouse events pass through the band to the menu beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("titleStripBand"));
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // A caption 60 pixels wide in a font 15 high asks for 84 by 23.
        return {metrics.horizontalAdvance(m_caption) + 24, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient band(rect().topLeft(), rect().topRight());
        band.setColorAt(0, QColor(0x1d3f78));
        band.setColorAt(1, QColor(0x8fb4e3));
        p.fillRect(rect().adjusted(1, 1, -1, -1), band);
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    }

private:
    QString m_caption;
};

}

MenuStripAction::MenuStripAction(const QString &caption, QObject *parent) : QWidgetAction(parent)
{
    setText(caption);
}

void MenuStripAction::setTitleStrip(bool titleStrip)
{
    if (titleStrip == m_titleStrip)
        return;
    // Set before the item is added again, since createWidget reads it then.
    m_titleStrip = titleStrip;
    // A menu asks for the band when the item is added to it, so the item is added again in place.
    for (QObject *holder : associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(holder);
        if (!menu)
            continue;
        const QList<QAction *> items = menu->actions();
        // For the last item the index is past the end and value() gives null, which makes
        // insertAction append, so the position is kept either way.
        QAction *next = items.value(items.indexOf(this) + 1);
        menu->removeAction(this);
        menu->insertAction(next, this);
    }
}

QWidget *MenuStripAction::createWidget(QWidget *parent)
{
    if (!m_titleStrip)
        return nullptr;  // shown as a plain item
    return new StripBand(text(), parent);
}

bool IsTitleStrip(const QAction *item)
{
    // The cast gives null for any other kind of action and for a null pointer, so both answer
    // false.
    auto *strip = qobject_cast<const MenuStripAction *>(item);
    return strip && strip->isTitleStrip();
}

void MarkTitleStrip(QAction *item, bool titleStrip)
{
    if (auto *strip = qobject_cast<MenuStripAction *>(item))
        strip->setTitleStrip(titleStrip);
}
