// The numbered message catalogue and ShowMessage, the one door to the user for Quarlind's messages.
#pragma once
#include <QString>
#include <vector>

struct MessageBoxFields;

struct CatalogueEntry {
    int number;
    const char *title;    // "{A}" and "{B}" stand for the insert texts
    const char *text;     // "^" is a line break
    const char *buttons;  // captions joined by "_"
    const char *colour;   // "blu", "red", "gre", "pur", "whi", "yel", "bro"
    int icon;             // 1..12
    int group;            // index into NagFlags, or -1 when it cannot be silenced
};

const std::vector<CatalogueEntry> &MessageCatalogue();
const CatalogueEntry *FindCatalogueEntry(int number);

// Fills "{A}" and "{B}" in one pass, so an insert text that holds "{B}" stays as it is.
QString FillInserts(const char *pattern, const QString &A, const QString &B);

// Shows the message box modally for the five message fields and sets MsgResult and MsgResultIndex,
// through the process's message seam: the window layer installs the real box, tests a scripted one.
void PresentMessage(MessageBoxFields &g);

// The caption of the button that Return presses at first in entry `number`: where the first button
// would throw away unsaved work or a file, the one that keeps it; "" for the first button.
const char *DefaultButtonOf(int number);

// Shows entry `number`; returns the pressed caption. A silenced entry shows nothing, leaves the
// result fields alone and answers its first button's caption. Entry 58 writes "UNKNOWN!" back into
// an empty A. An unknown number is a fault: it is logged, shows nothing and answers "".
QString ShowMessage(MessageBoxFields &g, int number, QString &A, QString &B);
QString ShowMessage(MessageBoxFields &g, int number, const QString &A = QString(), const QString &B = QString());
