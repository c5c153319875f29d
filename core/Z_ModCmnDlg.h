// The font, folder, open and save dialogs and the input box, reached through the process's seams.
#pragma once
#include <QString>

class QWidget;

namespace Z_ModCmnDlg {

// What the caller sets before ShowFontDialog and reads after it.
struct FontFields {
    QString FontName;
    float FontSize = 0;  // points; tenths survive
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    int FontColor = 0;   // kept as it is: the dialog offers no colour
};

// The caller's flag for fixed-pitch fonts only (the Options dialog's editor font); other flags of the
// caller have no counterpart in Qt's dialog.
constexpr int FixedPitchOnly = 0x4000;

// True when the user confirmed: the fields then hold the choice (bold only for a weight of exactly
// 700). False when the dialog was cancelled: the fields are as they were.
bool ShowFontDialog(FontFields &font, int flags);

// The chosen folder without a trailing "/" (the root stays "/"), or "" when cancelled.
QString BrowseForFolder(QWidget *owner, const QString &title);

// The open and save dialogs. The filter is written "Caption|*.a;*.b|Caption|*.c" as the callers keep it;
// filterIndex counts its captions from 1 (0 and numbers past the last select the first).
struct FileDialogRequest {
    QString title, filter, startFolder, fileName;
    bool save = false;
    int filterIndex = 1;
    bool confirmOverwrite = false;  // the save dialog asks before an existing file is chosen
};
// The chosen path ("" when cancelled) and the filter that was selected, counted from 1; 0 stands for
// the request's own filter, so a presenter that answers a path alone keeps it.
struct FileDialogAnswer {
    FileDialogAnswer(QString chosen = QString(), int index = 0) : path(std::move(chosen)), filterIndex(index) {}
    QString path;
    int filterIndex;
};
// The chosen path, or "" when cancelled.
QString ShowFileDialog(QWidget *owner, const FileDialogRequest &request);
// Qt's open or save dialog with the process's dialog places among its places; selectedFilter in and out.
QString RunQtFileDialog(QWidget *owner, const QString &title, const QString &start, const QString &filter, bool save,
                        QString *selectedFilter = nullptr, bool confirmOverwrite = true);
// The same with the filter the user selected.
FileDialogAnswer ShowFileDialogWithFilter(QWidget *owner, const FileDialogRequest &request);
// "Caption|*.a;*.b|..." as a Qt filter "Caption (*.a *.b);;...".
QString QtFileFilter(const QString &filter);

// The input box: the typed text, or "" when cancelled.
QString InputBox(QWidget *owner, const QString &title, const QString &prompt, const QString &text = QString());

}
