// Help's own message boxes and input box: plain system boxes with a title, a text and an icon,
// reached through the process's plainMessage and helpInput seams. A question that needs buttons of
// its own comes from the message catalogue and its box.
#pragma once
#include "PlainMessages.h"

#include <QString>

class QWidget;

namespace HelpMessages {

using Icon = PlainMessages::Icon;

void Show(QWidget *parent, Icon icon, const QString &title, const QString &text);
// Returns the answer; false in *ok on Cancel.
QString Ask(QWidget *parent, const QString &prompt, const QString &title, const QString &answer, bool *ok);
// Shows catalogue entry `number` in the catalogue's box over its owner's window; returns the pressed
// caption.
QString ShowCatalogueMessage(QWidget *owner, int number, const QString &A = QString(), const QString &B = QString());

// Texts of Help's own.
inline const QString TooManyCooksTitle = QStringLiteral("Too Many Cooks Error");
inline const QString TooManyCooksText = QStringLiteral("Another instance of Quarlind's Help is already open.... Aborting!");
inline const QString ErrorTitle = QStringLiteral("Error!");
inline const QString ArchiveErrorTitle = QStringLiteral("Help Archive Error");
inline const QString NewPagePrompt = QStringLiteral("What shall it be called, oh master?");
inline const QString NewPageTitle = QStringLiteral("Ney Name");

}
