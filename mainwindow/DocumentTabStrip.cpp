// Greyed tabs for the document tab strip.
#include "DocumentTabStrip.h"

#include <QSet>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

class GreyingTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Indices of the greyed tabs. They are positions, not tabs: they do not follow a tab that is
    // moved, inserted or removed.
    QSet<int> greyed;

protected:
    void initStyleOption(QStyleOptionTab *option, int index) const override
    {
        QTabBar::initStyleOption(option, index);
        if (greyed.contains(index)) {
            // Only the style option is changed, so the tab is drawn disabled while QTabBar still
            // treats it as enabled.
            option->state &= ~QStyle::State_Enabled;
            option->palette.setCurrentColorGroup(QPalette::Disabled);
        }
    }
};

}

DocumentTabStrip::DocumentTabStrip(QWidget *parent) : QTabWidget(parent)
{
    // QTabWidget wants its bar set before the first tab is added. The static_casts below rely on
    // the bar staying a GreyingTabBar.
    setTabBar(new GreyingTabBar(this));
}

void DocumentTabStrip::setTabGreyed(int index, bool greyed)
{
    auto *bar = static_cast<GreyingTabBar *>(tabBar());
    if (greyed)
        bar->greyed.insert(index);
    else
        bar->greyed.remove(index);
    // QTabBar knows nothing of the set, so the repaint must be asked for.
    bar->update();
}

bool DocumentTabStrip::isTabGreyed(int index) const
{
    return static_cast<const GreyingTabBar *>(tabBar())->greyed.contains(index);
}

void DocumentTabStrip::setTabText(int index, const QString &caption)
{
    // Captions are held for indices 0 to 7; others are ignored here, while tabText passes them to
    // QTabWidget.
    if (index < 0 || index >= int(m_captions.size()))
        return;
    m_captions[index] = caption;
    showCaption(index);
}

QString DocumentTabStrip::tabText(int index) const
{
    if (index < 0 || index >= int(m_captions.size()))
        return QTabWidget::tabText(index);
    return m_captions[index];
}

void DocumentTabStrip::setTabModified(int index, bool modified)
{
    if (index < 0 || index >= int(m_modified.size()) || m_modified[index] == modified)
        return;
    m_modified[index] = modified;
    showCaption(index);
}

bool DocumentTabStrip::isTabModified(int index) const
{
    return index >= 0 && index < int(m_modified.size()) && m_modified[index];
}

void DocumentTabStrip::showCaption(int index)
{
    // The call must name QTabWidget: this class's own setTabText would come back here without end.
    // A modified "a.txt" shows as "*a.txt".
    QTabWidget::setTabText(index, m_modified[index] ? QString(ModifiedMark) + m_captions[index] : m_captions[index]);
}
