// Scripted font and folder dialogs for tests: each records what it was asked and gives a set answer.
#pragma once
#include "Z_ModCmnDlg.h"

#include <QFont>
#include <QString>
#include <optional>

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
    }
    ~ScriptedDialogs()
    {
        Z_ModCmnDlg::SetFontPresenter({});
        Z_ModCmnDlg::SetFolderPresenter({});
    }

    std::optional<QFont> fontAnswer;  // none: the user cancels
    QString folderAnswer;             // empty: the user cancels

    int fontShown = 0, folderShown = 0;
    QFont seededFont;
    QFontDialog::FontDialogOptions fontOptions;
    QString folderTitle;
};
