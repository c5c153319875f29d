// What loading the user settings applies to the main window: editor looks, list looks, view switches,
// folders, cool bar bands and the window's place.
#include "ColourReference.h"
#include "CoolBar.h"
#include "EditorModes.h"
#include "FileListBox.h"
#include "QsciEditor.h"
#include "AppGlobals.h"
#include "MainLayout.h"
#include "OptionSettings.h"
#include "UserSettingsState.h"
#include "frmmain.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QTreeWidget>

void frmmain::ApplySyntaxColours()
{
    // Loaded once and copied into the lambda, so that all editors get the same set and the lambda
    // does not depend on this local.
    const ColourSettings colours = LoadColourSettings(m_g);
    // The leading :: picks the free function; without it the name would mean this method, which
    // takes no arguments.
    forEveryEditor([this, colours](int, QsciEditor &editor) { ::ApplySyntaxColours(m_g, colours, editor); },
                   QStringLiteral("syntaxColours"));
}

void frmmain::SetHighlightedLineColour(int colour)
{
    // Goes to txt(0) alone, unlike the syntax colours, which are applied through forEveryEditor.
    txt(0)->SetColor(30, colour);
}

void frmmain::ApplyMediaListLook(const MediaListLook &look)
{
    // Must come first: the five other lists copy their font and colours from this one.
    SetListLook(m_PCXBrowser, look);
    for (QWidget *list : {static_cast<QWidget *>(m_extraFileList), static_cast<QWidget *>(m_rndFileList),
                          static_cast<QWidget *>(m_macroFilelist), static_cast<QWidget *>(m_extraDrive),
                          static_cast<QWidget *>(m_extraDir)})
        CopyFontAndColours(list, m_PCXBrowser);
}

void frmmain::ShowMenuStrips(bool visible)
{
    ::ShowMenuStrips(*this, visible);
}

// Brings the menu tick and the toolbar button in line with a setting. Switches count from 1, so
// number 3 is mnuViewColours and the third button, "syntax_colours". setChecked does not send
// triggered, so no command runs from here.
void frmmain::SetViewSwitch(int number, int value)
{
    // Same order as the View menu and the tbView buttons.
    const CommandId entries[4] = {Cmd::mnuViewLineNums, Cmd::mnuViewSpaces, Cmd::mnuViewColours, Cmd::mnuSuperTab};
    if (number < 1 || number > 4)
        return;
    if (QAction *entry = action(entries[number - 1]))
        entry->setChecked(value == 1);
    // Found by position, so the rows of tbView must keep the order of entries above.
    const QList<QAction *> buttons = toolbarButtons(QStringLiteral("tbView"));
    if (number <= buttons.size())
        buttons[number - 1]->setChecked(value != 0);
}

void frmmain::ApplyOptionChecks(int number, int value)
{
    ::ApplyOptionChecks(*this, m_g, number, value);
}

void frmmain::ShowRndFolder(const QString &folder)
{
    // Undoes an earlier DisableRndFileList, so the list can be used again once there is a folder
    // to show.
    m_rndFileList->setEnabled(true);
    m_rndFileList->setPath(folder);
}

void frmmain::DisableRndFileList()
{
    m_rndFileList->setEnabled(false);
}

void frmmain::ShowLevelsFolder(const QString &folder)
{
    ShowExtraFolder(folder);
}

void frmmain::SetCoolbarVisible(bool visible)
{
    m_coolBar->setVisible(visible);
}

int frmmain::CoolbarBandCount() const
{
    return m_coolBar->bandCount();
}

// Bands count from 1 in these methods and from 0 in the cool bar, hence the band - 1 here and in
// the methods below.
QString frmmain::BandTag(int band) const
{
    return m_coolBar->band(band - 1).tag;
}

QString frmmain::BandChild(int band) const
{
    // A band without a child gives an empty name. Otherwise it is the object name set in
    // createToolbars, such as "tbFile", which SetBandChild takes back.
    const QWidget *child = m_coolBar->band(band - 1).child;
    return child ? child->objectName() : QString();
}

int frmmain::BandWidth(int band) const
{
    return m_coolBar->band(band - 1).width;
}

bool frmmain::BandNewRow(int band) const
{
    return m_coolBar->band(band - 1).newRow;
}

void frmmain::SetBandTag(int band, const QString &tag)
{
    // The band is read whole, changed in one field and written back, so its child, width and row
    // flag stay as they were.
    CoolBar::Band b = m_coolBar->band(band - 1);
    b.tag = tag;
    m_coolBar->setBand(band - 1, b);
}

// Puts a toolbar or the find box into a band by name, ignoring case. An unknown name leaves the
// bands alone.
void frmmain::SetBandChild(int band, const QString &controlName)
{
    QWidget *child = controlName.compare(QLatin1String("cmbFind"), Qt::CaseInsensitive) == 0
                         ? static_cast<QWidget *>(m_cmbFind)
                         : nullptr;
    for (auto it = m_toolbars.cbegin(); !child && it != m_toolbars.cend(); ++it)
        if (it.key().compare(controlName, Qt::CaseInsensitive) == 0)
            child = it.value();
    if (!child)
        return;
    // A control holds one band: the band that had it before takes this band's old child.
    for (int i = 0; i < m_coolBar->bandCount(); ++i) {
        // With tbFile in band 1 and tbFind in band 3, asking for tbFind in band 1 first gives
        // tbFile to band 3. This band is written last, because its old child is still needed here.
        if (i != band - 1 && m_coolBar->band(i).child == child) {
            CoolBar::Band other = m_coolBar->band(i);
            other.child = m_coolBar->band(band - 1).child;
            m_coolBar->setBand(i, other);
        }
    }
    CoolBar::Band b = m_coolBar->band(band - 1);
    b.child = child;
    m_coolBar->setBand(band - 1, b);
}

void frmmain::SetBandWidth(int band, int width)
{
    CoolBar::Band b = m_coolBar->band(band - 1);
    b.width = width;
    m_coolBar->setBand(band - 1, b);
}

void frmmain::SetBandNewRow(int band, bool newRow)
{
    CoolBar::Band b = m_coolBar->band(band - 1);
    b.newRow = newRow;
    m_coolBar->setBand(band - 1, b);
}

// Takes the numbers that windowStateNumber returns: 1 minimised, 2 maximised, anything else
// normal.
void frmmain::SetWindowState(int state)
{
    switch (state) {
    case 1:
        showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    default:
        // showNormal also makes a hidden window visible, so it is called only when there is a
        // state to leave.
        if (isMaximized() || isMinimized())
            showNormal();
        break;
    }
}

// Kept inside the screen's available area (at any scale factor, its size is in the window's own
// pixels), frame and caption included, so the status bar never lies below the screen.
void frmmain::SetWindowGeometry(double left, double top, double width, double height)
{
    const QRect wanted(qRound(left), qRound(top), qRound(width), qRound(height));
    // The screen under the window's middle decides. The result is null if that point lies on no
    // screen, for instance after a monitor was unplugged.
    const QScreen *target = QGuiApplication::screenAt(wanted.center());
    if (!target)
        target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target) {
        setGeometry(wanted);
        return;
    }
    // Thickness of the frame on each side: with the client area at left 108 and the frame at left
    // 100, the left margin is 8.
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // Before the window is first shown its frame is unknown: a usual caption and border stand in.
    if (frame.isNull())
        frame = QMargins(4, 30, 4, 4);
    setGeometry(FitOnScreen(wanted, target->availableGeometry(), frame, minimumSize()));
}

// For a maximised or minimised window this is the place it would return to, so saving does not
// store the full-screen size as its normal one.
QRect frmmain::normalPlace() const
{
    return (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry() : geometry();
}

int frmmain::windowStateNumber() const
{
    return isMinimized() ? 1 : isMaximized() ? 2 : 0;
}

// At a clean exit; a minimised window comes back normal.
void frmmain::saveWindowPlacement()
{
    const int state = windowStateNumber();
    // State 1 is saved as 0, while 2 is kept so that a maximised window opens maximised again.
    SaveWindowPlacement(m_g, m_g, PlacementOf(normalPlace(), state == 1 ? 0 : state), m_sidePanelWidth);
}

void frmmain::SetWasMaximised(bool maximised)
{
    WasMaximised = maximised;
}

GeneralOptions frmmain::storedGeneralOptions() const
{
    return LoadGeneralOptions(m_g, m_g, m_g);
}

void frmmain::applyGeneralOptions(const GeneralOptions &options)
{
    // The state number is passed on unchanged here, so a minimised window counts as 1, unlike in
    // saveWindowPlacement.
    ApplyGeneralOptions(m_g, m_g, m_g, m_g, options, *this, PlacementOf(normalPlace(), windowStateNumber()));
}
