// Plain message boxes.
#include "PlainMessages.h"

#include "ProcessState.h"

#include <QMessageBox>

namespace PlainMessages {

// A plainMessage handler set in the process state replaces the dialog and is not given the parent;
// without one, the call blocks until the box is closed.
void Show(QWidget *parent, Icon icon, const QString &title, const QString &text)
{
    if (const auto &present = TheProcessState().seams.plainMessage) {
        present(icon, title, text);
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Warning, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

}
