// Plain system message boxes with a title, a text and an icon, for the programs that carry no message
// catalogue (Tessarine and Help), reached through a seam that tests replace.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace PlainMessages {

enum class Icon { Exclamation, Critical };

using Presenter = std::function<void(Icon icon, const QString &title, const QString &text)>;

// Replaces the presenter; an empty one brings back the real box.
void SetPresenter(const Presenter &presenter);

void Show(QWidget *parent, Icon icon, const QString &title, const QString &text);

}
