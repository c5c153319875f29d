// Scripted font, folder, file and input dialogs for tests: each records what it was asked and gives a set answer.
#pragma once
#include "Z_ModCmnDlg.h"

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

class ScriptedDialogs {
public:
    ScriptedDialogs()
    {
        Z_ModCmnDlg::SetFontPresenter([this](QFont &font, QFontDialog::FontDialogOptions options) {
            ++fontShown;
            seededFont = font;
            fontOptions = options;
            if (!fontAnswer)
                return false;
            font = *fontAnswer;
            return true;
        });
        Z_ModCmnDlg::SetFolderPresenter([this](QWidget *, const QString &title) {
            ++folderShown;
            folderTitle = title;
            return folderAnswer;
        });
        Z_ModCmnDlg::SetFilePresenter([this](QWidget *, const Z_ModCmnDlg::FileDialogRequest &request) {
            fileRequests.push_back(request);
            return Z_ModCmnDlg::FileDialogAnswer(fileAnswer, fileFilterAnswer);
        });
        Z_ModCmnDlg::SetInputPresenter([this](QWidget *, const QString &, const QString &, const QString &) {
            ++inputShown;
            return inputAnswer;
        });
    }
    ~ScriptedDialogs()
    {
        Z_ModCmnDlg::SetFontPresenter({});
        Z_ModCmnDlg::SetFolderPresenter({});
        Z_ModCmnDlg::SetFilePresenter({});
        Z_ModCmnDlg::SetInputPresenter({});
    }

    std::optional<QFont> fontAnswer;  // none: the user cancels
    QString folderAnswer;             // empty: the user cancels
    QString fileAnswer;               // empty: the user cancels
    int fileFilterAnswer = 0;         // the filter chosen, from 1; 0 leaves the request's
    QString inputAnswer;              // empty: the user cancels
    std::vector<Z_ModCmnDlg::FileDialogRequest> fileRequests;
    int inputShown = 0;

    int fontShown = 0, folderShown = 0;
    QFont seededFont;
    QFontDialog::FontDialogOptions fontOptions;
    QString folderTitle;
};
