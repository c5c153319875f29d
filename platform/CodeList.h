// The completion list of an editor: items numbered from 1, 0 meaning none.
#pragma once
#include <QString>
#include <QStringList>

class CodeList {
public:
    void AddItem(const QString &text) { m_items.append(text); }
    int ItemCount() const { return int(m_items.size()); }
    // "" for a number outside 1..ItemCount.
    QString ItemText(int number) const;
    int SelectedItem() const { return m_selected; }
    void SetSelectedItem(int number);
    // The number of the first item that begins with the text, without regard to case; 0 when none.
    int FindString(const QString &text) const;
    QStringList Items() const { return m_items; }

private:
    QStringList m_items;
    int m_selected = 0;
};
