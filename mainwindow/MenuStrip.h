// The title strip at the head of a drop-down menu: a plain item until it is marked, then a gradient
// band with the menu's caption (a widget of the menu named "titleStripBand").
#pragma once
#include <QWidgetAction>

class MenuStripAction : public QWidgetAction {
    Q_OBJECT
public:
    MenuStripAction(const QString &caption, QObject *parent);

    bool isTitleStrip() const { return m_titleStrip; }
    // Marking or unmarking shows the change in every menu that holds the item.
    void setTitleStrip(bool titleStrip);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    bool m_titleStrip = false;
};

// The mark of a title strip; false for any other item.
bool IsTitleStrip(const QAction *item);
void MarkTitleStrip(QAction *item, bool titleStrip);
