// Plain system message boxes with a title, a text and an icon, for the programs that carry no message
// catalogue (Tessarine and Help), reached through the process's plainMessage seam.
#pragma once
#include <QString>

class QWidget;

namespace PlainMessages {

enum class Icon { Exclamation, Critical };

void Show(QWidget *parent, Icon icon, const QString &title, const QString &text);

}
