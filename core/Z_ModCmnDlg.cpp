// The font dialog seeded from and read back into the font fields, and the folder browser.
#include "Z_ModCmnDlg.h"

#include "ProcessState.h"
#include "WindowFit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>
#include <cmath>

namespace Z_ModCmnDlg {

namespace {

// The file chooser's size before the screen limits it, its places' width and its name column's.
constexpr QSize DialogSize(900, 560);
constexpr int PlacesWidth = 210, NameColumnWidth = 360;

// Hands out a reference into the process state, so a seam that is set or replaced later counts
// from the next dialog on.
const Seams &seams()
{
    return TheProcessState().seams;
}

// getFont returns a font after a cancel too, so the flag decides; `font` is written only on
// confirmation.
bool qtFontDialog(QFont &font, bool fixedPitchOnly)
{
    bool confirmed = false;
    const QFontDialog::FontDialogOptions options =
        fixedPitchOnly ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions();
    const QFont chosen = QFontDialog::getFont(&confirmed, font, nullptr, QString(), options);
    if (confirmed)
        font = chosen;
    return confirmed;
}

QString qtFolderDialog(QWidget *owner, const QString &title)
{
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

// Rounds halves away from zero: 8.25 becomes 82.5, then 83, and comes back as 8.3.
float inTenths(double points)
{
    return static_cast<float>(std::round(points * 10) / 10);
}

}

bool ShowFontDialog(FontFields &fields, int flags)
{
    QFont font(fields.FontName);
    // The sign is dropped, so -12 asks for 12 points. A size that rounds to 0 leaves Qt's default
    // size, as setPointSizeF needs a value above 0.
    const float size = inTenths(std::fabs(fields.FontSize));
    if (size > 0)
        font.setPointSizeF(size);
    font.setWeight(fields.FontBold ? QFont::Bold : QFont::Normal);
    font.setItalic(fields.FontItalic);
    font.setUnderline(fields.FontUnderline);
    font.setStrikeOut(fields.FontStrikethru);
    const bool fixedPitchOnly = flags & FixedPitchOnly;
    // A seam stands in for Qt's dialog and answers in the same way: the return value says whether
    // `font` counts.
    const bool confirmed = seams().fontDialog ? seams().fontDialog(font, fixedPitchOnly) : qtFontDialog(font, fixedPitchOnly);
    if (!confirmed)
        return false;
    fields.FontName = font.family();
    // A font sized in pixels reports -1 points; the caller's size is then kept.
    if (font.pointSizeF() > 0)
        fields.FontSize = inTenths(font.pointSizeF());
    fields.FontBold = font.weight() == QFont::Bold;
    fields.FontItalic = font.italic();
    fields.FontUnderline = font.underline();
    fields.FontStrikethru = font.strikeOut();
    return true;
}

QString BrowseForFolder(QWidget *owner, const QString &title)
{
    const QString chosen = seams().folderDialog ? seams().folderDialog(owner, title) : qtFolderDialog(owner, title);
    // cleanPath also folds doubled slashes and dots: "/a//b/../c/" becomes "/a/c".
    return chosen.isEmpty() ? QString() : QDir::cleanPath(chosen);
}

// Takes the parts in pairs, so a last caption without patterns is dropped and an empty filter
// gives an empty string. "Maps|*.a;*.b" becomes "Maps (*.a *.b)".
QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        // Qt reads the patterns from the last parentheses of the caption.
        if (!caption.endsWith(u')'))
            caption += QStringLiteral(" (") + patterns + u')';
        else if (!caption.endsWith(u'(' + patterns + u')'))
            caption += QStringLiteral(" (") + patterns + u')';
        filters.append(caption);
    }
    return filters.join(QStringLiteral(";;"));
}

FileDialogAnswer ShowFileDialogWithFilter(QWidget *owner, const FileDialogRequest &request)
{
    if (seams().fileDialog) {
        FileDialogAnswer answer = seams().fileDialog(owner, request);
        if (answer.filterIndex == 0)
            answer.filterIndex = request.filterIndex;
        return answer;
    }
    // filePath leaves an absolute file name alone, so such a name overrides the start folder.
    const QString start = request.fileName.isEmpty() ? request.startFolder
                                                     : QDir(request.startFolder).filePath(request.fileName);
    // Splitting an empty filter still yields one empty entry, so position 1 exists and an empty
    // `selected` asks for no filter below.
    const QStringList filters = QtFileFilter(request.filter).split(QStringLiteral(";;"));
    const int initial = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
    QString selected = filters.value(initial - 1);
    const QString path = RunQtFileDialog(owner, request.title, start, filters.join(QStringLiteral(";;")), request.save,
                                         &selected, request.confirmOverwrite);
    // After a cancel `selected` still holds the starting filter, so its number comes back with an
    // empty path. A text that is not in the list gives -1 + 1 = 0.
    return {path, int(filters.indexOf(selected)) + 1};
}

QString RunQtFileDialog(QWidget *owner, const QString &title, const QString &start, const QString &filter, bool save,
                        QString *selectedFilter, bool confirmOverwrite)
{
    QFileDialog dialog(owner, title, start, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // setSidebarUrls replaces the whole list, so the dialog's own places are taken first and the
    // process's folders added behind them, without duplicates or folders that are gone.
    QList<QUrl> places = dialog.sidebarUrls();
    for (const QString &folder : std::as_const(TheProcessState().dialogPlaces))
        if (QFileInfo(folder).isDir() && !places.contains(QUrl::fromLocalFile(folder)))
            places << QUrl::fromLocalFile(folder);
    dialog.setSidebarUrls(places);
    // Room for the places' names and the columns of long file names, within the screen.
    dialog.resize(DialogSize);
    // These are the object names inside Qt's own dialog. Where a child is not found, its step is
    // skipped and the layout stays as Qt made it.
    if (auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter")))
        splitter->setSizes({PlacesWidth, DialogSize.width() - PlacesWidth});
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        files->header()->resizeSection(0, NameColumnWidth);
    // Must follow the resize: FitToScreen starts from the size set by then and shrinks it to the
    // screen, and it wants a window that is not shown yet.
    WindowFit::FitToScreen(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Written only after acceptance; ShowFileDialogWithFilter relies on it being untouched by a
    // cancel.
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString ShowFileDialog(QWidget *owner, const FileDialogRequest &request)
{
    return ShowFileDialogWithFilter(owner, request).path;
}

// A confirmed empty text and a cancel both give an empty string, so a caller testing for emptiness
// cannot tell them apart.
QString InputBox(QWidget *owner, const QString &title, const QString &prompt, const QString &text)
{
    if (seams().inputBox)
        return seams().inputBox(owner, title, prompt, text);
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, text);
}

}
