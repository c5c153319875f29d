// The main window's menus and toolbars, built from tables; a toolbar button runs the handler of the
// menu entry of its row.
#include "CommandIds.h"
#include "CoolBar.h"
#include "EditorGlobals.h"
#include "EditorHelpers.h"
#include "QsciEditor.h"
#include "EditorModes.h"
#include "MenuStrip.h"
#include "SoftAssert.h"
#include "ToolbarArt.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// kind: 'i' item, 's' separator, 't' title strip, 'm' submenu (the rows after it, up to its 'e', go
// into it), 'e' end of a submenu, 'c' checkable item. The "&" in a caption marks its Alt letter, one
// letter per menu.
struct MenuRow {
    // createMenus tests for 'e', 'm', 's', 't' and 'c'; a letter it does not test becomes a plain
    // item that runs its id.
    char kind;
    // The id's name() becomes the object name and the key in m_actions, for a separator or strip
    // as well, so it has to be unique in the whole table: a repeated id would replace the earlier
    // entry in the map. An 'e' row leaves it empty because it is never read.
    CommandId id;
    const char *caption;
    // Text for QKeySequence, or nullptr for none. It is read for items and strips but not for 's',
    // 'm' or 'e' rows.
    const char *shortcut;
};

// rows only refers to an array that the compiler keeps beside the table. That array lives as long
// as the table does, which here is the whole run, so these structs belong in constants at
// namespace scope and not in temporaries.
struct TopMenu {
    CommandId id;
    const char *caption;
    std::initializer_list<MenuRow> rows;
};

// Row order is display order. Submenus go one level deep, and each 'm' needs its 'e', or the rows
// after it would stay in the submenu.
const TopMenu menuTable[] = {
    {Cmd::mnuFile, "&File", {
        {'t', Cmd::mnuFileStrip, "File", nullptr},
        {'m', Cmd::mnuNew, "&New", nullptr},
        {'t', Cmd::mnuNewStrip, "New", nullptr},
        {'i', Cmd::mnuNewGraphics, "&Graphics", nullptr},
        {'i', Cmd::mnuNewSound, "&Sound", nullptr},
        {'i', Cmd::mnuNewMusic, "&Music", nullptr},
        {'i', Cmd::mnuNewLevelinfo, "&Level Info", nullptr},
        {'i', Cmd::mnuNewHelptext, "&Help Text", nullptr},
        {'i', Cmd::mnuNewhelpanim, "Help &Anim", nullptr},
        {'i', Cmd::mnuNewEditorSet, "&Editor Setup", nullptr},
        {'s', Cmd::mnuSA, nullptr, nullptr},
        {'i', Cmd::mnuNewText, "&Text File", nullptr},
        {'e', {}, nullptr, nullptr},
        {'i', Cmd::mnuOpen, "&Open", "Ctrl+O"},
        {'i', Cmd::mnuOpenRecent, "Open &Recent", nullptr},
        {'i', Cmd::mnuFileRevert, "Re&vert To Saved", nullptr},
        {'i', Cmd::mnuInsertFile, "&Insert File", nullptr},
        {'s', Cmd::mnuS99, nullptr, nullptr},
        {'i', Cmd::mnuProject, "&Project", nullptr},
        {'s', Cmd::mnus1, nullptr, nullptr},
        {'i', Cmd::mnusave, "&Save", "Ctrl+S"},
        {'i', Cmd::mnusaveas, "Save &As..", nullptr},
        {'s', Cmd::mnuS2, nullptr, nullptr},
        {'i', Cmd::mnuAddTab, "Open Ta&b", nullptr},
        {'i', Cmd::mnuDelTab, "&Close Tab", nullptr},
        {'i', Cmd::MnuDelAllTabs, "Close A&ll Tabs", nullptr},
        {'s', Cmd::mnsSE, nullptr, nullptr},
        {'i', Cmd::mnuOptions, "Op&tions", nullptr}}},
    {Cmd::mnuEdit, "&Edit", {
        {'t', Cmd::mnuEditStrip, "Edit", nullptr},
        {'i', Cmd::mnuUndo, "&Undo", "Ctrl+Z"},
        {'i', Cmd::mnuRedo, "&Redo", nullptr},
        {'s', Cmd::mnuS3, nullptr, nullptr},
        {'i', Cmd::mnuCut, "Cu&t", "Ctrl+X"},
        {'i', Cmd::mnuCutAppend, "Cut A&ppend", nullptr},
        {'i', Cmd::mnuCopy, "&Copy", "Ctrl+C"},
        {'i', Cmd::mnuPaste, "P&aste", "Ctrl+V"},
        {'s', Cmd::mnuS4, nullptr, nullptr},
        {'i', Cmd::mnuSelectLine, "Select &Line", "Ctrl+L"},
        {'i', Cmd::mnuSelectEleBlock, "Select Element &Block", "Ctrl+B"},
        {'i', Cmd::mnuSelectBetween, "Select Bet&ween Comments", nullptr},
        {'i', Cmd::mnuSelectAll, "&Select All", "Ctrl+A"},
        {'s', Cmd::mnuS5, nullptr, nullptr},
        {'i', Cmd::mnuFinishEle, "&Quick Element", "Ctrl+Q"},
        {'i', Cmd::mnuEditEdCom, "E&dit Element", "Ctrl+D"},
        {'i', Cmd::mnuEDViewElement, "Quick Pre&view", "Ctrl+W"},
        {'i', Cmd::mnuEditAnimation, "Edit A&nimation", "Ctrl+E"},
        {'s', Cmd::mnuS6, nullptr, nullptr},
        {'i', Cmd::mnuComment, "&Insert A Comment Separator", nullptr},
        {'i', Cmd::mnuCommentSel, "Co&mment Selected", nullptr},
        {'i', Cmd::mnuUnCommentSel, "Unc&omment Selected", nullptr},
        {'i', Cmd::mnuTidyup, "Tid&y Up", "Ctrl+T"}}},
    {Cmd::mnuSearch, "F&ind", {
        {'t', Cmd::mnuFindStrip, "Find", nullptr},
        {'i', Cmd::mnuFindFor, "&Find", "Ctrl+F"},
        {'i', Cmd::mnuFindNext, "Find &Next", "F3"},
        {'i', Cmd::mnuFindPrevious, "Find &Previous", "Shift+F3"},
        {'s', Cmd::mnuS7, nullptr, nullptr},
        {'i', Cmd::mnuFindReplace, "&Replace", "Ctrl+R"},
        {'s', Cmd::mnuS8, nullptr, nullptr},
        {'i', Cmd::mnuGotoComment, "&Goto Comment", nullptr},
        {'i', Cmd::mnuNextCom, "Goto Ne&xt Comment", nullptr},
        {'i', Cmd::mnuPreviousCom, "Goto Pre&vious Comment", nullptr},
        {'s', Cmd::mnuSP, nullptr, nullptr},
        {'i', Cmd::mnuFindGoto, "Goto &Line Number", "Ctrl+G"},
        {'i', Cmd::mnuFindGotoTop, "Goto &Top", nullptr},
        {'i', Cmd::mnuFindGotoBotton, "Goto &Bottom", nullptr}}},
    {Cmd::mnuView, "&View", {
        {'t', Cmd::mnuViewStrip, "View", nullptr},
        {'c', Cmd::mnuViewLineNums, "&Line Numbers", nullptr},
        {'c', Cmd::mnuViewSpaces, "&Spaces + Tabs", nullptr},
        {'c', Cmd::mnuViewColours, "&Colours", nullptr},
        {'s', Cmd::mnuSxc, nullptr, nullptr},
        {'c', Cmd::mnuSuperTab, "Super &Tab", nullptr}}},
    {Cmd::mnuRND, "&RnD", {
        {'t', Cmd::mnuRnDStrip, "RnD", nullptr},
        {'i', Cmd::mnuRndLaunch, "&Run Rocks'n'Diamonds", nullptr},
        {'i', Cmd::mnuRndFastLoad, "Run RnD - &Fast Test Selected Element", nullptr},
        {'i', Cmd::mnuRNDlevMan, "&Level Manager", nullptr},
        {'s', Cmd::mnuSH, nullptr, nullptr},
        {'i', Cmd::mnuRNDErrorCheck, "&Check For Errors", nullptr},
        {'s', Cmd::mnuSH2, nullptr, nullptr},
        {'i', Cmd::mnuRndErrLog, "&View Error Log", nullptr},
        {'m', Cmd::mnuExtractFromRND, "&Extract From RnD", nullptr},
        {'t', Cmd::mnuExtractStrip, "Extract", nullptr},
        {'i', Cmd::mnuRndExtract_1, "&GraphicInfo.conf", nullptr},
        {'i', Cmd::mnuRndExtract_2, "&SoundsInfo.conf", nullptr},
        {'i', Cmd::mnuRndExtract_3, "&MusicInfo.conf", nullptr},
        {'i', Cmd::mnuRndExtract_4, "&HelpText.conf", nullptr},
        {'i', Cmd::mnuRndExtract_5, "Help&Anim.conf", nullptr},
        {'i', Cmd::mnuRndExtract_6, "&EditorSetup.conf", nullptr},
        {'e', {}, nullptr, nullptr}}},
    {Cmd::mnuExtra, "E&xtra", {
        {'t', Cmd::mnuExtraStrip, "Extra", nullptr},
        {'i', Cmd::mnuRndWizard, "&Game Structure Wizard", nullptr},
        {'i', Cmd::mnuRNDLevPal, "Make Level Preview &Palette", nullptr},
        {'i', Cmd::mnuExtraHeadline, "Make Editor &Headline", nullptr},
        {'s', Cmd::mnusDF, nullptr, nullptr},
        {'i', Cmd::mnuExtraPCXLab, "P&CX Lab", nullptr},
        {'i', Cmd::mnuExtraAVI, "&AVI To Bitmap", nullptr},
        {'s', Cmd::mnuS9s, nullptr, nullptr},
        {'i', Cmd::mnubasic, "Quarlind &BASIC", nullptr}}},
    {Cmd::mnuHelp, "&Help", {
        {'t', Cmd::mnuHelpStrip, "Help", nullptr},
        {'i', Cmd::mnuHelpView, "&Help", nullptr},
        {'s', Cmd::mnuSx, nullptr, nullptr},
        {'i', Cmd::mnuHelpAbout, "&About", nullptr}}},
};

// A toolbar row: the tag, its tool tip, and the command the button runs: its menu entry's, or its own.
struct ButtonRow {
    // The tag names the icon, is stored as the button's data and ends its object name, as in
    // "tbFile_open". It must be unique within its toolbar, since lookups stop at the first match.
    const char *tag, *tip;
    // Link to the menu entry: the button is enabled and disabled together with this command.
    // Several buttons may share one command.
    CommandId command;
};

// As with TopMenu, the button list only refers to its array, so it needs a constant that lasts.
struct ToolbarTable {
    // name is the key in m_toolbars. createToolbars has its own list of bands that repeats these
    // names, so a new table also needs a line there to appear in the cool bar.
    const char *name, *bandText;
    std::initializer_list<ButtonRow> buttons;
};

// Row order is button order. For tbView it is also a contract: SetViewSwitch finds those buttons
// by position. A toolbar need not mirror one menu; tbExtra ends with Options from the File menu
// and Help from the Help menu.
const ToolbarTable toolbarTable[] = {
    {"tbFile", "file", {
        {"new", "New", Cmd::newButton},  // runs a new document of the current mode; its drop-down holds the modes
        {"open", "Open", Cmd::mnuOpen},
        {"recent", "Open Recent", Cmd::mnuOpenRecent},
        {"revert_to_saved", "Revert To Saved", Cmd::mnuFileRevert},
        {"insert_file", "Insert File", Cmd::mnuInsertFile},
        {"project", "Projects", Cmd::mnuProject},
        {"save", "Save", Cmd::mnusave},
        {"save_as", "Save As...", Cmd::mnusaveas},
        {"open_tab", "Open Tab", Cmd::mnuAddTab},
        {"close_tab", "Close Tab", Cmd::mnuDelTab},
        {"close_all_tabs", "Close All Tabs", Cmd::MnuDelAllTabs}}},
    {"tbEdit", "edit", {
        {"undo", "Undo", Cmd::mnuUndo},
        {"redo", "Redo", Cmd::mnuRedo},
        {"cut", "Cut", Cmd::mnuCut},
        {"cut_append", "Cut Append", Cmd::mnuCutAppend},
        {"copy", "Copy", Cmd::mnuCopy},
        {"paste", "Paste", Cmd::mnuPaste},
        {"select_line", "Select Line", Cmd::mnuSelectLine},
        {"select_element_block", "Select Element Block", Cmd::mnuSelectEleBlock},
        {"select_between_comments", "Select Between Comments", Cmd::mnuSelectBetween},
        {"select_all", "Select All", Cmd::mnuSelectAll},
        {"quick_element", "Quick Element", Cmd::mnuFinishEle},
        {"edit_element", "Edit Element", Cmd::mnuEditEdCom},
        {"quick_preview", "Quick Preview", Cmd::mnuEDViewElement},
        {"edit_animation", "Edit Animation", Cmd::mnuEditAnimation},
        {"insert_comment_separator", "Insert Comment Separator", Cmd::mnuComment},
        {"comment_selected", "Comment Selected", Cmd::mnuCommentSel},
        {"uncomment_selected", "Uncomment Selected", Cmd::mnuUnCommentSel},
        {"tidy_up", "Tidy Up", Cmd::mnuTidyup}}},
    {"tbFind", "find", {
        {"find", "Find", Cmd::mnuFindFor},
        {"find_next", "Find Next", Cmd::mnuFindNext},
        {"find_previous", "Find Previous", Cmd::mnuFindPrevious},
        {"replace", "Replace", Cmd::mnuFindReplace},
        {"goto_comment_separator", "Goto Comment Separator", Cmd::mnuGotoComment},
        {"goto_next_comment", "Goto Next Comment", Cmd::mnuNextCom},
        {"goto_previous_comment", "Goto Previous Comment", Cmd::mnuPreviousCom},
        {"goto_line_number", "Goto Line Number", Cmd::mnuFindGoto},
        {"goto_top", "Goto Top", Cmd::mnuFindGotoTop},
        {"goto_bottom", "Goto Bottom", Cmd::mnuFindGotoBotton}}},
    {"tbView", "view", {
        {"line_numbers", "Line Numbers", Cmd::mnuViewLineNums},
        {"spaces_tabs", "Spaces + Tabs", Cmd::mnuViewSpaces},
        {"syntax_colours", "Syntax Colours", Cmd::mnuViewColours},
        {"super_tab", "Super Tab", Cmd::mnuSuperTab}}},
    {"tbRnD", "RnD", {
        {"run_rnd", "Run Rocks'n'Diamonds", Cmd::mnuRndLaunch},
        {"run_rnd_fast", "Run RnD - Fast Test Selected Element", Cmd::mnuRndFastLoad},
        {"rnd_levman", "Level Manager", Cmd::mnuRNDlevMan},
        {"check_for_errors", "Check For Errors", Cmd::mnuRNDErrorCheck},
        {"view_error_log", "View Error Log", Cmd::mnuRndErrLog},
        {"extract_rnd", "Extract From RnD", Cmd::extractRndButton}}},  // a click does nothing; its drop-down holds the entries
    {"tbExtra", "extra", {
        {"game_structure_wizard", "Game Structure Wizard", Cmd::mnuRndWizard},
        {"make_level_palette", "Make Level Preview Palette", Cmd::mnuRNDLevPal},
        {"make_headline", "Make Editor Headline", Cmd::mnuExtraHeadline},
        {"pcx_lab", "PCX Lab", Cmd::mnuExtraPCXLab},
        {"avi_to_bitmap", "AVI To Bitmap", Cmd::mnuExtraAVI},
        {"basic", "Quarlind BASIC", Cmd::mnubasic},
        {"options", "Options", Cmd::mnuOptions},
        {"help", "Help", Cmd::mnuHelpView}}},
};

// The drop-downs of "new" and "extract_rnd": text, key, and the menu entry that does the same.
struct DropRow {
    // The key is only stored as the item's data; a click goes by menuEntry.
    const char *text, *key;
    CommandId menuEntry;
};
const DropRow newDrop[] = {
    {"Graphics", "graphics", Cmd::mnuNewGraphics},   {"Sound", "sound", Cmd::mnuNewSound},
    {"Music", "music", Cmd::mnuNewMusic},            {"Level Info", "levelinfo", Cmd::mnuNewLevelinfo},
    {"Help Text", "helptext", Cmd::mnuNewHelptext}, {"Help Anim", "helpanim", Cmd::mnuNewhelpanim},
    {"Editor Setup", "editorsetup", Cmd::mnuNewEditorSet}, {"Text File", "textfile", Cmd::mnuNewText},
};
// The keys "1" to "6" run parallel to the numbers at the end of the menu entries' names.
const DropRow extractDrop[] = {
    {"GraphicsInfo.conf", "1", Cmd::mnuRndExtract_1}, {"SoundsInfo.conf", "2", Cmd::mnuRndExtract_2},
    {"MusicInfo.conf", "3", Cmd::mnuRndExtract_3},    {"HelpText.conf", "4", Cmd::mnuRndExtract_4},
    {"HelpAnim.conf", "5", Cmd::mnuRndExtract_5},     {"EditorSetup.conf", "6", Cmd::mnuRndExtract_6},
};

// Commands that only a key reaches (F1), beside the menu entries and the toolbar buttons.
const CommandId keyCommands[] = {Cmd::contexthelp};

// Tells whether an id is known at all, not whether it has a handler. setCommandHandler and
// runCommand both assert on it, so a new command has to be in one of the tables or in keyCommands
// first.
bool isCommand(const QHash<QString, QAction *> &menuEntries, CommandId id)
{
    // Covers the menu rows, and makes the answer depend on createMenus having filled the map.
    if (menuEntries.contains(id.name()))
        return true;
    for (CommandId command : keyCommands)
        if (id == command)
            return true;
    // Reached by commands without a menu entry, such as newButton and extractRndButton, which
    // exist only as toolbar rows.
    for (const ToolbarTable &table : toolbarTable)
        for (const ButtonRow &row : table.buttons)
            if (id == row.command)
                return true;
    return false;
}

// Asks the constant table and not the built toolbars, so the answer does not depend on
// createToolbars having run. Name and tag must match in the same table: "tbFile" with "undo" gives
// false.
bool isToolbarButton(const QString &toolbarName, const QString &tag)
{
    for (const ToolbarTable &table : toolbarTable)
        if (toolbarName == QLatin1String(table.name))
            for (const ButtonRow &row : table.buttons)
                if (tag == QLatin1String(row.tag))
                    return true;
    return false;
}

}

// Has to run before createToolbars, which reads m_actions for each button's first state, and
// before handlers are set, since isCommand looks in the same map.
void frmmain::createMenus()
{
    QStringList shortcuts;
    for (const TopMenu &top : menuTable) {
        QMenu *current = menuBar()->addMenu(QString::fromLatin1(top.caption));
        current->setObjectName(top.id.name());
        m_menus.insert(top.id.name(), current);
        // Remembers the one parent to go back to. A second 'm' before the 'e' would overwrite it,
        // which is why the table nests only one level.
        QMenu *outer = nullptr;
        for (const MenuRow &row : top.rows) {
            // In the File menu, the "&New" row makes outer the File menu and current the New menu;
            // the rows to "&Text File" land in New, and this row switches back so that "&Open"
            // lands in File. It makes no action and registers nothing.
            if (row.kind == 'e') {
                current = outer;
                continue;
            }
            QAction *action = nullptr;
            if (row.kind == 'm') {
                QMenu *sub = current->addMenu(QString::fromLatin1(row.caption));
                sub->setObjectName(row.id.name());
                m_menus.insert(row.id.name(), sub);
                // The action that stands for the submenu in its parent. It is registered below
                // under the same name as the submenu, so action() and menu() both accept this id.
                action = sub->menuAction();
                // The parent must be kept before current moves on to the submenu, or the 'e' row
                // would have nothing to return to.
                outer = current;
                current = sub;
            } else if (row.kind == 's') {
                action = current->addSeparator();
            } else {
                // A title strip is an item of its own kind, so that it can become a gradient band.
                if (row.kind == 't')
                    action = new MenuStripAction(QString::fromLatin1(row.caption), current);
                else
                    action = new QAction(QString::fromLatin1(row.caption), current);
                // Being constructed with the menu as parent only settles ownership; the action
                // shows up in the menu through this call.
                current->addAction(action);
                if (row.kind == 't') {
                    action->setEnabled(false);  // a title strip runs no command
                    QFont bold = action->font();
                    bold.setBold(true);
                    action->setFont(bold);
                } else {
                    // A checkable action flips its own tick before triggered is sent, so the
                    // handler runs with the new state already showing.
                    action->setCheckable(row.kind == 'c');
                    // A disabled action ignores its shortcut too, so Ctrl+S does nothing before
                    // mnusave has a handler. applyCommandState lifts this.
                    action->setEnabled(false);  // until a handler is given
                    // Copied into the lambda by value, because the lambda outlives the loop
                    // variable row.
                    const CommandId id = row.id;
                    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
                }
                // The key is given to the action and also collected, so the list handed to the
                // editors matches what the menus really claim.
                if (row.shortcut) {
                    action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
                    shortcuts << QLatin1String(row.shortcut);
                }
            }
            action->setObjectName(row.id.name());
            // Done for separators, strips and submenus as well as items, so action() can return
            // any row but an 'e'.
            m_actions.insert(row.id.name(), action);
        }
    }
    // Before the editors are made: they leave these keys to the menus.
    TheEditorGlobals().MenuShortcuts = shortcuts;
}

// Needs createMenus to have run and m_coolBar to exist. The order inside matters too: toolbars
// first, then the drop-downs that hang on their buttons, then the bands that take the finished
// toolbars at their full width.
void frmmain::createToolbars()
{
    for (const ToolbarTable &table : toolbarTable) {
        const QString toolbarName = QLatin1String(table.name);
        auto *bar = new QToolBar(this);
        bar->setObjectName(toolbarName);
        bar->setIconSize(QSize(ToolbarIconSide, ToolbarIconSide));
        bar->setMovable(false);
        // toolbar() and toolbarButton() search this map, and addDrop below already relies on it.
        m_toolbars.insert(toolbarName, bar);
        for (const ButtonRow &row : table.buttons) {
            const QString tag = QLatin1String(row.tag);
            QAction *button = bar->addAction(ToolbarIcon(tag), QString::fromLatin1(row.tip));
            // toolbarButton compares this data with the tag to find the button again.
            button->setData(tag);
            button->setToolTip(QString::fromLatin1(row.tip));
            button->setObjectName(toolbarName + u'_' + tag);
            // The view buttons show a state and so stay pressed or released; SetViewSwitch sets
            // them together with the menu ticks.
            const bool isView = toolbarName == QLatin1String("tbView");
            button->setCheckable(isView);
            // The strings are captured by value since they are locals of the loop. The click looks
            // its row up again by name and tag.
            connect(button, &QAction::triggered, this, [this, toolbarName, tag] { toolbarClicked(toolbarName, tag); });
            // The button follows its menu entry's availability.
            const QAction *entry = m_actions.value(row.command.name());
            // newButton and extractRndButton have no menu entry, so entry is null and their
            // buttons start disabled. Later changes come through applyCommandState.
            button->setEnabled(entry && entry->isEnabled());
        }
    }
    // Hangs a menu on an existing toolbar button. Name and tag must belong to a row of
    // toolbarTable, because the button found is used directly. The menu gets the window as parent,
    // since QAction::setMenu does not take ownership.
    auto addDrop = [this](const QString &toolbarName, const QString &tag, const DropRow *rows, int count) {
        QAction *button = toolbarButton(toolbarName, tag);
        auto *drop = new QMenu(this);
        for (int i = 0; i < count; ++i) {
            QAction *item = drop->addAction(QString::fromLatin1(rows[i].text));
            item->setData(QString::fromLatin1(rows[i].key));
            const CommandId entry = rows[i].menuEntry;
            // Runs the menu entry's command, so both ways share one handler and one availability
            // test. applyCommandState does not grey these items; a click on an unavailable one
            // ends in runCommand without effect.
            connect(item, &QAction::triggered, this, [this, entry] { runCommand(entry); });
        }
        button->setMenu(drop);
        // The popup mode belongs to the QToolButton that the toolbar made for the action, not to
        // the action. MenuButtonPopup splits it: the main part still triggers the button's command
        // and the arrow opens the menu.
        if (auto *toolButton = qobject_cast<QToolButton *>(m_toolbars.value(toolbarName)->widgetForAction(button)))
            toolButton->setPopupMode(QToolButton::MenuButtonPopup);
    };
    addDrop(QStringLiteral("tbFile"), QStringLiteral("new"), newDrop, int(std::size(newDrop)));
    addDrop(QStringLiteral("tbRnD"), QStringLiteral("extract_rnd"), extractDrop, int(std::size(extractDrop)));

    m_cmbFind = new QComboBox(this);
    // BandChild returns this object name and SetBandChild compares with it, so the three must
    // agree.
    m_cmbFind->setObjectName(QStringLiteral("cmbFind"));
    m_cmbFind->setEditable(true);
    m_cmbFind->setMinimumWidth(120);
    m_cmbFind->setToolTip(QStringLiteral("Quick Find"));

    // Same order as the bands of the cool bar.
    const std::pair<const char *, const char *> bands[] = {{"tbFile", "file"}, {"tbEdit", "edit"},
                                                           {"tbFind", "find"}, {"cmbFind", "quickfind"},
                                                           {"tbView", "view"}, {"tbRnD", "RnD"},
                                                           {"tbExtra", "extra"}};
    for (const auto &[name, text] : bands) {
        // The find box is the one band that is not a toolbar and so is not in m_toolbars.
        QWidget *child = QLatin1String(name) == QLatin1String("cmbFind") ? static_cast<QWidget *>(m_cmbFind)
                                                                          : m_toolbars.value(QLatin1String(name));
        // The preferred width plus 12 pixels: a toolbar that asks for 300 gets a band of 312.
        const int width = child->sizeHint().width() + 12;
        // File and edit share the first row, and find begins the next; no later band asks for a
        // row of its own.
        const bool newRow = QLatin1String(name) == QLatin1String("tbFind");
        m_coolBar->addBand(QLatin1String(text), child, width, newRow);
    }
}

// An unknown id is a programming error and asserts, then gives null, so callers test the result
// before use.
QAction *frmmain::action(CommandId id) const
{
    QAction *found = m_actions.value(id.name());
    QL_ASSERT(found, return nullptr);
    return found;
}

// Finds only the top menus and the submenus from 'm' rows; the id of an ordinary item fails here
// although action() accepts it.
QMenu *frmmain::menu(CommandId id) const
{
    QMenu *found = m_menus.value(id.name());
    QL_ASSERT(found, return nullptr);
    return found;
}

QToolBar *frmmain::toolbar(const QString &name) const
{
    QToolBar *found = m_toolbars.value(name);
    QL_ASSERT(found, return nullptr);
    return found;
}

// The table check catches a mistyped name or tag with an assertion before the built toolbar is
// searched by the buttons' data.
QAction *frmmain::toolbarButton(const QString &toolbarName, const QString &tag) const
{
    QL_ASSERT(isToolbarButton(toolbarName, tag), return nullptr);
    for (QAction *button : toolbarButtons(toolbarName))
        if (button->data().toString() == tag)
            return button;
    return nullptr;
}

// Keeps the order of the table's rows, on which SetViewSwitch depends. An unknown toolbar asserts
// in toolbar() and gives an empty list.
QList<QAction *> frmmain::toolbarButtons(const QString &toolbarName) const
{
    QList<QAction *> buttons;
    if (QToolBar *bar = toolbar(toolbarName))
        for (QAction *action : bar->actions())
            if (!action->isSeparator())
                buttons.append(action);
    return buttons;
}

// Turns a click back into a command: "tbFile" and "save" find the row with Cmd::mnusave. A pair
// that is not in the table does nothing.
void frmmain::toolbarClicked(const QString &toolbarName, const QString &tag)
{
    for (const ToolbarTable &table : toolbarTable) {
        if (toolbarName != QLatin1String(table.name))
            continue;
        for (const ButtonRow &row : table.buttons) {
            if (tag != QLatin1String(row.tag))
                continue;
            runCommand(row.command);
            return;
        }
    }
}

// Gives a command its handler, replacing any earlier one, and an optional test of whether it can
// run now. An empty handler withdraws the command, since commandEnabled then answers false. Menus
// and toolbars must exist already, because the new state is shown at once.
void frmmain::setCommandHandler(CommandId id, std::function<void()> handler, std::function<bool()> available)
{
    QL_ASSERT(isCommand(m_actions, id), return);
    m_handlers.insert(id.name(), std::move(handler));
    // Without a test the old one has to go, or it would go on deciding for the new handler.
    if (available)
        m_available.insert(id.name(), std::move(available));
    else
        m_available.remove(id.name());
    applyCommandState(id.name());
}

// Despite its name this also asks the availability test, so a command with a handler can still
// give false.
bool frmmain::hasCommandHandler(CommandId id) const
{
    return commandEnabled(id.name());
}

bool frmmain::commandEnabled(const QString &name) const
{
    // For a name that was never set, value() returns an empty function, which counts as false
    // here.
    if (!m_handlers.value(name))
        return false;
    const auto available = m_available.value(name);
    // No test means the handler alone is enough; with one, its answer at this moment decides. The
    // result is not stored, so it can differ from one call to the next.
    return !available || available();
}

// Carries one answer of commandEnabled to the menu entry and the buttons, so the two cannot
// disagree.
void frmmain::applyCommandState(const QString &name)
{
    const bool enabled = commandEnabled(name);
    // Null for commands that have only a button, such as newButton.
    if (QAction *entry = m_actions.value(name))
        entry->setEnabled(enabled);
    // Goes through all the tables without stopping at a match, so every button that shares the
    // command is updated.
    for (const ToolbarTable &table : toolbarTable)
        for (const ButtonRow &row : table.buttons)
            if (name == row.command.name())
                if (QAction *button = toolbarButton(QLatin1String(table.name), QLatin1String(row.tag)))
                    button->setEnabled(enabled);
}

// A service was given or taken away: the entries that wait for one follow, the mode's entries within
// what the current mode allows.
void frmmain::updateServiceCommands()
{
    // Only commands with an availability test can change when a service comes or goes. The tests
    // are called during this loop, so they must not call setCommandHandler, which would change the
    // container being walked.
    for (auto it = m_available.cbegin(); it != m_available.cend(); ++it)
        applyCommandState(it.key());
    // Has to follow the loop: applyCommandState knows nothing of the mode and may just have
    // enabled an entry that the mode rules out.
    EnableModePairs(*this, m_documents->currentMode());
}

// Menu entries, toolbar buttons and drop-down items all end here, so a check added here holds for
// all of them.
void frmmain::runCommand(CommandId id)
{
    QL_ASSERT(isCommand(m_actions, id), return);
    // Asked again at the moment of use, because the enabled state on screen dates from the last
    // applyCommandState and the test may answer differently by now.
    if (!hasCommandHandler(id))
        return;
    // value() returns a copy that lives until the call ends, so a handler may replace its own
    // entry through setCommandHandler while it runs.
    m_handlers.value(id.name())();
    // A command may change the text without moving the caret (a new element, a whole-text replace):
    // the line count shown follows it all the same.
    if (!m_g.StartupPending)
        UpdateStatusBar(*this, *currentEditor());
}
