// Scripted font, folder, file and input dialogs for tests: each records what it was asked and gives a
// set answer.
#pragma once
#include "ScopedSeam.h"
#include "Z_ModCmnDlg.h"

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

class ScriptedDialogs {
public:
    std::optional<QFont> fontAnswer;  // none: the user cancels
    QString folderAnswer;             // empty: the user cancels
    QString fileAnswer;               // empty: the user cancels
    int fileFilterAnswer = 0;         // the filter chosen, from 1; 0 leaves the request's
    QString inputAnswer;              // empty: the user cancels
    std::vector<Z_ModCmnDlg::FileDialogRequest> fileRequests;
    int inputShown = 0;

    int fontShown = 0, folderShown = 0;
    QFont seededFont;
    bool fixedPitchOnly = false;
    QString folderTitle;

private:
    Seams &m_seams = TheProcessState().seams;
    ScopedSeam<decltype(Seams::fontDialog)> m_font{m_seams.fontDialog, [this](QFont &font, bool fixedPitch) {
        ++fontShown;
        seededFont = font;
        fixedPitchOnly = fixedPitch;
        if (!fontAnswer)
            return false;
        font = *fontAnswer;
        return true;
    }};
    ScopedSeam<decltype(Seams::folderDialog)> m_folder{m_seams.folderDialog, [this](QWidget *, const QString &title) {
        ++folderShown;
        folderTitle = title;
        return folderAnswer;
    }};
    ScopedSeam<decltype(Seams::fileDialog)> m_file{
        m_seams.fileDialog, [this](QWidget *, const Z_ModCmnDlg::FileDialogRequest &request) {
            fileRequests.push_back(request);
            return Z_ModCmnDlg::FileDialogAnswer(fileAnswer, fileFilterAnswer);
        }};
    ScopedSeam<decltype(Seams::inputBox)> m_input{
        m_seams.inputBox, [this](QWidget *, const QString &, const QString &, const QString &) {
            ++inputShown;
            return inputAnswer;
        }};
};
