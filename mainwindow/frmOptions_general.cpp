// The Options window's General tab: its values in and out, the limit boxes, the comment characters
// and the check of the game's executable.
#include "frmOptions.h"

#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "CommonDialogs.h"
#include "PictureFiles.h"
#include "a_Settings.h"
#include "WindowInputBlock.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <cmath>
#include <limits>

namespace {

// The box's text by its leading number, rounded half to even as the program's number conversions round, and
// kept inside the range of the setting.
int wholeNumber(const QLineEdit *box, int minimum = std::numeric_limits<int>::min(),
                int maximum = std::numeric_limits<int>::max())
{
    const double value = std::nearbyint(MiscFunctions::LeadingNumber(box->text()));
    return int(std::clamp(value, double(minimum), double(maximum)));
}

void setSwitch(QCheckBox *box, int value)
{
    box->setChecked(value == 1);
}

int switchOf(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// A comment character is one visible character other than "#" and other than the other box's.
QString commentCharacter(const QString &text, const QString &other, const QString &replacement)
{
    QString c = text;
    if (c.size() >= 2 || c.isEmpty() || c == u" " || c == u"#")
        c = replacement;
    if (c == other)
        c = replacement;
    return c;
}

}

void frmOptions::showGeneralOptions(const GeneralOptions &o)
{
    m_chkOther[0]->setChecked(false);
    m_chkOther[1]->setChecked(o.AssociateConf);
    m_chkOther[3]->setChecked(o.AssociateLevel);
    setSwitch(m_chkOther[2], o.OpenSaveInLevelDir);
    setSwitch(m_chkOther[4], o.BackupOnSave);
    setSwitch(m_chkOther[5], o.QuickClose);
    setSwitch(m_chkOther[6], o.DisableSoundLaunch);
    setSwitch(m_chkOther[7], o.MenuIcons);
    setSwitch(m_chkOther[8], o.Gradients);
    setSwitch(m_chkOther[9], o.SafeSystemBASIC);
    setSwitch(m_chkOther[10], o.UnderlineFaults);
    setSwitch(m_chkOther[11], o.ReloadUnchangedFiles);
    setSwitch(m_chkSortComList, o.SortGotoList);
    m_txtline->setText(o.LineCommentLineChar);
    m_txtSearch->setText(o.LineCommentSearchChar);
    m_txtMarginSize->setText(QString::number(o.SpacerWidth));
    m_txtUndoLimit->setText(QString::number(o.UndoLimit));
    m_txtRecentMax->setText(QString::number(o.RecentLimit));
    m_txtProjectMax->setText(QString::number(o.ProjectLimit));
    m_txtFindMax->setText(QString::number(o.FindHistoryMax));
    m_txtReplaceMax->setText(QString::number(o.ReplaceHistoryMax));
    m_txtRndPath->setText(o.RndExePath);
    for (int i = 0; i < 10; ++i)
        setSwitch(m_chkQuickEle[i], o.QuickElementTemplate[i]);
    for (int i = 0; i < 4; ++i)
        setSwitch(m_chkAutoComp[i], o.AutoCompleteTemplate[i]);
    for (int i = 0; i < 5; ++i)
        setSwitch(m_chkNag[i], o.NagFlags[i]);
}

GeneralOptions frmOptions::generalOptions() const
{
    GeneralOptions o;
    o.SaveWindowPosition = m_chkOther[0]->isChecked();
    o.AssociateConf = m_chkOther[1]->isChecked();
    o.AssociateLevel = m_chkOther[3]->isChecked();
    o.OpenSaveInLevelDir = switchOf(m_chkOther[2]);
    o.BackupOnSave = switchOf(m_chkOther[4]);
    o.QuickClose = switchOf(m_chkOther[5]);
    o.DisableSoundLaunch = switchOf(m_chkOther[6]);
    o.MenuIcons = switchOf(m_chkOther[7]);
    o.Gradients = switchOf(m_chkOther[8]);
    o.SafeSystemBASIC = switchOf(m_chkOther[9]);
    o.UnderlineFaults = switchOf(m_chkOther[10]);
    o.ReloadUnchangedFiles = switchOf(m_chkOther[11]);
    o.SortGotoList = switchOf(m_chkSortComList);
    o.LineCommentSearchChar = m_txtSearch->text();
    o.LineCommentLineChar = m_txtline->text();
    o.RecentLimit = wholeNumber(m_txtRecentMax);
    o.ProjectLimit = wholeNumber(m_txtProjectMax);
    o.FindHistoryMax = wholeNumber(m_txtFindMax);
    o.ReplaceHistoryMax = wholeNumber(m_txtReplaceMax);
    o.UndoLimit = wholeNumber(m_txtUndoLimit, -32768, 32767);
    o.SpacerWidth = wholeNumber(m_txtMarginSize, -32768, 32767);
    o.RndExePath = m_txtRndPath->text();
    for (int i = 0; i < 10; ++i)
        o.QuickElementTemplate[i] = switchOf(m_chkQuickEle[i]);
    for (int i = 0; i < 4; ++i)
        o.AutoCompleteTemplate[i] = switchOf(m_chkAutoComp[i]);
    for (int i = 0; i < 5; ++i)
        o.NagFlags[i] = switchOf(m_chkNag[i]);
    return o;
}

// Too long gives the maximum; at or below the minimum gives the minimum; at or above the maximum
// gives the maximum. Anything else stays as typed.
void frmOptions::ClampNumberBox(const NumberBox &number)
{
    QString text = number.box->text();
    if (text.size() > number.maxLength)
        text = QString::number(number.maximum);
    if (MiscFunctions::LeadingNumber(text) <= number.minimum)
        text = QString::number(number.minimum);
    if (MiscFunctions::LeadingNumber(text) >= number.maximum)
        text = QString::number(number.maximum);
    if (text != number.box->text())
        number.box->setText(text);
}

void frmOptions::txtline_LostFocus()
{
    m_txtline->setText(commentCharacter(m_txtline->text(), m_txtSearch->text(), QStringLiteral("-")));
}

void frmOptions::txtSearch_LostFocus()
{
    m_txtSearch->setText(commentCharacter(m_txtSearch->text(), m_txtline->text(), QStringLiteral("=")));
}

// The chosen program is run with the probe option in its own folder; only the game leaves the probe
// file, its configuration dump, behind.
void frmOptions::cmdGetRnDPath_Click()
{
    CommonDialogs::OpenRequest request;
    request.title = QStringLiteral("Locate Rocks'n'Diamonds Executable");
    request.filter = QStringLiteral("Rocks'n'Diamond's EXE (rocksndiamonds*);;All Files (*)");
    request.initialFolder = MiscFunctions::GetFolderPart(m_game.RndExePath);
    const QString chosen = CommonDialogs::ShowOpen(this, request);
    if (chosen.isEmpty())
        return;

    const auto compat = [this](const char *key) {
        return GetIni(m_paths, QStringLiteral("Rnd Compatibility"), QLatin1String(key), QStringLiteral("compat"));
    };
    const QString option = compat("FileNameCheck2");
    const QString probeName = modFSO::ToInternalPath(compat("FileNameCheck3"));
    const QString levels = modFSO::ToInternalPath(compat("FileNameCheck5"));
    const QString folder = MiscFunctions::GetFolderPart(chosen);
    const QString probe = MiscFunctions::GameOutputFolder(m_paths, folder) + probeName;
    if (QFileInfo::exists(probe))
        QFile::remove(probe);

    // The window stays live while the program runs; nothing in it may be used meanwhile.
    MiscFunctions::ProcessSetup setup;
    setup.workingFolder = folder;
    setup.outputFile = probe;
    const MiscFunctions::ProcessResult run = [&] {
        const WindowInputBlock waiting(*this);
        return MiscFunctions::ShellAndWait(chosen, QProcess::splitCommand(option), MiscFunctions::WindowNormal, setup);
    }();
    // Capturing the output makes the probe file whatever runs, so the game must also have ended well
    // and said something.
    if (!run.ok() || run.exitCode != 0 || QFileInfo(probe).size() == 0) {
        ShowMessage(m_box, 21);
        return;
    }

    m_txtRndPath->setText(chosen);
    if (modFSO::FolderExists(folder + m_game.RavGfxFolder)) {
        m_main.ShowRndFolder(PictureFiles::GamePictureFolder(folder, m_game.RavGfxFolder));
    } else {
        ShowMessage(m_box, 28, m_game.RavGfxFolder);
        m_main.DisableRndFileList();
    }
    if (!modFSO::FolderExists(folder + levels))
        ShowMessage(m_box, 23);
}
