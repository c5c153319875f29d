// Help's message and input boxes.
#include "HelpMessages.h"

#include <QInputDialog>
#include <QMessageBox>

namespace HelpMessages {

namespace {
Presenter &presenter()
{
    static Presenter current;
    return current;
}
}

void SetPresenter(const Presenter &replacement)
{
    presenter() = replacement;
}

void Show(QWidget *parent, Icon icon, const QString &title, const QString &text)
{
    if (presenter().message) {
        presenter().message(icon, title, text);
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Warning, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

QString Ask(QWidget *parent, const QString &prompt, const QString &title, const QString &answer, bool *ok)
{
    if (presenter().input)
        return presenter().input(prompt, title, answer, ok);
    return QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, answer, ok);
}

}
