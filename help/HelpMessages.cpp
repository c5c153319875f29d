// Help's message and input boxes.
#include "HelpMessages.h"

#include "MessageCatalogue.h"
#include "ProcessState.h"
#include "a__Variables.h"

#include <QInputDialog>

namespace HelpMessages {

void Show(QWidget *parent, Icon icon, const QString &title, const QString &text)
{
    PlainMessages::Show(parent, icon, title, text);
}

QString Ask(QWidget *parent, const QString &prompt, const QString &title, const QString &answer, bool *ok)
{
    if (const auto &ask = TheProcessState().seams.helpInput)
        return ask(prompt, title, answer, ok);
    return QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, answer, ok);
}

// Help keeps no settings of Quarlind: the box's fields live for one question.
QString ShowCatalogueMessage(QWidget *owner, int number, const QString &A, const QString &B)
{
    MessageBoxFields box;
    box.MsgOwner = owner;
    return ShowMessage(box, number, A, B);
}

}
