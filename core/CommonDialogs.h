// The common dialog control's open-file and colour dialogs, reached through the process's
// openDialog and colorDialog seams.
#pragma once
#include <QString>

class QWidget;

namespace CommonDialogs {

struct OpenRequest {
    QString title;
    QString filter;         // Qt's form: "Name (*.a *.b);;Other (*)"
    QString initialFolder;  // "" starts where the dialog likes
};

// The chosen file's path with "/", or "" when cancelled.
QString ShowOpen(QWidget *owner, const OpenRequest &request);

// True when the user confirmed: colour then holds the choice (a colour reference, 0x00BBGGRR).
// False when cancelled: colour is as it was.
bool ShowColor(QWidget *owner, int &colour);

}
