// Plain message boxes.
#include "PlainMessages.h"

#include <QMessageBox>

namespace PlainMessages {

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
    if (presenter()) {
        presenter()(icon, title, text);
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Warning, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

}
