// The font dialog seeded from and read back into the font fields, and the folder browser.
#include "Z_ModCmnDlg.h"

#include <QDir>
#include <QFileDialog>
#include <cmath>

namespace Z_ModCmnDlg {

namespace {

FontPresenter &fontPresenter()
{
    static FontPresenter p;
    return p;
}

FolderPresenter &folderPresenter()
{
    static FolderPresenter p;
    return p;
}

bool qtFontDialog(QFont &font, QFontDialog::FontDialogOptions options)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, font, nullptr, QString(), options);
    if (confirmed)
        font = chosen;
    return confirmed;
}

QString qtFolderDialog(QWidget *owner, const QString &title)
{
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

float inTenths(double points)
{
    return static_cast<float>(std::round(points * 10) / 10);
}

}

bool ShowFontDialog(FontFields &fields, int flags)
{
    QFont font(fields.FontName);
    const float size = inTenths(std::fabs(fields.FontSize));
    if (size > 0)
        font.setPointSizeF(size);
    font.setWeight(fields.FontBold ? QFont::Bold : QFont::Normal);
    font.setItalic(fields.FontItalic);
    font.setUnderline(fields.FontUnderline);
    font.setStrikeOut(fields.FontStrikethru);
    QFontDialog::FontDialogOptions options;
    if (flags & FixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;

    const bool confirmed = fontPresenter() ? fontPresenter()(font, options) : qtFontDialog(font, options);
    if (!confirmed)
        return false;
    fields.FontName = font.family();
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
    const QString chosen = folderPresenter() ? folderPresenter()(owner, title) : qtFolderDialog(owner, title);
    return chosen.isEmpty() ? QString() : QDir::cleanPath(chosen);
}

void SetFontPresenter(FontPresenter presenter)
{
    fontPresenter() = std::move(presenter);
}

void SetFolderPresenter(FolderPresenter presenter)
{
    folderPresenter() = std::move(presenter);
}

}
