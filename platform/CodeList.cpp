// Item lookup of the completion list.
#include "CodeList.h"

// Translates item numbers counted from 1 into the zero-based list; a number out of range gives an
// empty text or sets the selection to 0.
QString CodeList::ItemText(int number) const
{
    return number >= 1 && number <= ItemCount() ? m_items[number - 1] : QString();
}

void CodeList::SetSelectedItem(int number)
{
    m_selected = number >= 1 && number <= ItemCount() ? number : 0;
}

int CodeList::FindString(const QString &text) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[i].startsWith(text, Qt::CaseInsensitive))
            return i + 1;
    return 0;
}
