// The common dialog control's open-file and colour dialogs, reached through a seam that tests can
// script (as Z_ModCmnDlg's font and folder dialogs).
#pragma once
#include <QString>
#include <functional>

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

// The seam: a presenter answers as the dialog does; an empty one restores Qt's dialogs.
using OpenPresenter = std::function<QString(QWidget *owner, const OpenRequest &request)>;
using ColorPresenter = std::function<bool(QWidget *owner, int &colour)>;
void SetOpenPresenter(OpenPresenter presenter);
void SetColorPresenter(ColorPresenter presenter);

}
