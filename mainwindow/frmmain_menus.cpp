// The main window's menus and toolbars, built from tables; a toolbar button runs the handler of the
// menu entry of its row.
#include "CoolBar.h"
#include "EditorGlobals.h"
#include "EditorModes.h"
#include "MenuStrip.h"
#include "SoftAssert.h"
#include "ToolbarArt.h"
#include "a__Variables.h"
#include "frmmain.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// kind: 'i' item, 's' separator, 't' title strip, 'm' submenu (the rows after it, up to its 'e', go
// into it), 'e' end of a submenu, 'c' checkable item.
struct MenuRow {
    char kind;
    const char *name;
    const char *caption;
    const char *shortcut;
};

struct TopMenu {
    const char *name;
    const char *caption;
    std::initializer_list<MenuRow> rows;
};

const TopMenu menuTable[] = {
    {"mnuFile", "File", {
        {'t', "mnuFileStrip", "File", nullptr},
        {'m', "mnuNew", "New", nullptr},
        {'t', "mnuNewStrip", "New", nullptr},
        {'i', "mnuNewGraphics", "Graphics", nullptr},
        {'i', "mnuNewSound", "Sound", nullptr},
        {'i', "mnuNewMusic", "Music", nullptr},
        {'i', "mnuNewLevelinfo", "Level Info", nullptr},
        {'i', "mnuNewHelptext", "Help Text", nullptr},
        {'i', "mnuNewhelpanim", "Help Anim", nullptr},
        {'i', "mnuNewEditorSet", "Editor Setup", nullptr},
        {'s', "mnuSA", nullptr, nullptr},
        {'i', "mnuNewText", "Text File", nullptr},
        {'e', nullptr, nullptr, nullptr},
        {'i', "mnuOpen", "Open", "Ctrl+O"},
        {'i', "mnuOpenRecent", "Open Recent", nullptr},
        {'i', "mnuFileRevert", "Revert To Saved", nullptr},
        {'i', "mnuInsertFile", "Insert File", nullptr},
        {'s', "mnuS99", nullptr, nullptr},
        {'i', "mnuProject", "Project", nullptr},
        {'s', "mnus1", nullptr, nullptr},
        {'i', "mnusave", "Save", "Ctrl+S"},
        {'i', "mnusaveas", "Save As..", nullptr},
        {'s', "mnuS2", nullptr, nullptr},
        {'i', "mnuAddTab", "Open Tab", nullptr},
        {'i', "mnuDelTab", "Close Tab", nullptr},
        {'i', "MnuDelAllTabs", "Close All Tabs", nullptr},
        {'s', "mnsSE", nullptr, nullptr},
        {'i', "mnuOptions", "Options", nullptr}}},
    {"mnuEdit", "Edit", {
        {'t', "mnuEditStrip", "Edit", nullptr},
        {'i', "mnuUndo", "Undo", "Ctrl+Z"},
        {'i', "mnuRedo", "Redo", nullptr},
        {'s', "mnuS3", nullptr, nullptr},
        {'i', "mnuCut", "Cut", "Ctrl+X"},
        {'i', "mnuCutAppend", "Cut Append", nullptr},
        {'i', "mnuCopy", "Copy", "Ctrl+C"},
        {'i', "mnuPaste", "Paste", "Ctrl+V"},
        {'s', "mnuS4", nullptr, nullptr},
        {'i', "mnuSelectLine", "Select Line", "Ctrl+L"},
        {'i', "mnuSelectEleBlock", "Select Element Block", "Ctrl+B"},
        {'i', "mnuSelectBetween", "Select Between Comments", nullptr},
        {'i', "mnuSelectAll", "Select All", "Ctrl+A"},
        {'s', "mnuS5", nullptr, nullptr},
        {'i', "mnuFinishEle", "Quick Element", "Ctrl+Q"},
        {'i', "mnuEditEdCom", "Edit Element", "Ctrl+D"},
        {'i', "mnuEDViewElement", "Quick Preview", "Ctrl+W"},
        {'i', "mnuEditAnimation", "Edit Animation", "Ctrl+E"},
        {'s', "mnuS6", nullptr, nullptr},
        {'i', "mnuComment", "Insert A Comment Separator", nullptr},
        {'i', "mnuCommentSel", "Comment Selected", nullptr},
        {'i', "mnuUnCommentSel", "Uncomment Selected", nullptr},
        {'i', "mnuTidyup", "Tidy Up", "Ctrl+T"}}},
    {"mnuSearch", "Find", {
        {'t', "mnuFindStrip", "Find", nullptr},
        {'i', "mnuFindFor", "Find", "Ctrl+F"},
        {'i', "mnuFindNext", "Find Next", "F3"},
        {'i', "mnuFindPrevious", "Find Previous", "Shift+F3"},
        {'s', "mnuS7", nullptr, nullptr},
        {'i', "mnuFindReplace", "Replace", "Ctrl+R"},
        {'s', "mnuS8", nullptr, nullptr},
        {'i', "mnuGotoComment", "Goto Comment", nullptr},
        {'i', "mnuNextCom", "Goto Next Comment", nullptr},
        {'i', "mnuPreviousCom", "Goto Previous Comment", nullptr},
        {'s', "mnuSP", nullptr, nullptr},
        {'i', "mnuFindGoto", "Goto Line Number", "Ctrl+G"},
        {'i', "mnuFindGotoTop", "Goto Top", nullptr},
        {'i', "mnuFindGotoBotton", "Goto Bottom", nullptr}}},
    {"mnuView", "View", {
        {'t', "mnuViewStrip", "View", nullptr},
        {'c', "mnuViewLineNums", "Line Numbers", nullptr},
        {'c', "mnuViewSpaces", "Spaces + Tabs", nullptr},
        {'c', "mnuViewColours", "Colours", nullptr},
        {'s', "mnuSxc", nullptr, nullptr},
        {'c', "mnuSuperTab", "Super Tab", nullptr}}},
    {"mnuRND", "RnD", {
        {'t', "mnuRnDStrip", "RnD", nullptr},
        {'i', "mnuRndLaunch", "Run Rocks'n'Diamonds", nullptr},
        {'i', "mnuRndFastLoad", "Run RnD - Fast Test Selected Element", nullptr},
        {'i', "mnuRNDlevMan", "Level Manager", nullptr},
        {'s', "mnuSH", nullptr, nullptr},
        {'i', "mnuRNDErrorCheck", "Check For Errors", nullptr},
        {'s', "mnuSH2", nullptr, nullptr},
        {'i', "mnuRndErrLog", "View Error Log", nullptr},
        {'m', "mnuExtractFromRND", "Extract From RnD", nullptr},
        {'t', "mnuExtractStrip", "Extract", nullptr},
        {'i', "mnuRndExtract_1", "GraphicInfo.conf", nullptr},
        {'i', "mnuRndExtract_2", "SoundsInfo.conf", nullptr},
        {'i', "mnuRndExtract_3", "MusicInfo.conf", nullptr},
        {'i', "mnuRndExtract_4", "HelpText.conf", nullptr},
        {'i', "mnuRndExtract_5", "HelpAnim.conf", nullptr},
        {'i', "mnuRndExtract_6", "EditorSetup.conf", nullptr},
        {'e', nullptr, nullptr, nullptr}}},
    {"mnuExtra", "Extra", {
        {'t', "mnuExtraStrip", "Extra", nullptr},
        {'i', "mnuRndWizard", "Game Structure Wizard", nullptr},
        {'i', "mnuRNDLevPal", "Make Level Preview Palette", nullptr},
        {'i', "mnuExtraHeadline", "Make Editor Headline", nullptr},
        {'s', "mnusDF", nullptr, nullptr},
        {'i', "mnuExtraPCXLab", "PCX Lab", nullptr},
        {'i', "mnuExtraAVI", "AVI To Bitmap", nullptr},
        {'s', "mnuS9s", nullptr, nullptr},
        {'i', "mnubasic", "Quarlind BASIC", nullptr}}},
    {"mnuHelp", "Help", {
        {'t', "mnuHelpStrip", "Help", nullptr},
        {'i', "mnuHelpView", "Help", nullptr},
        {'s', "mnuSx", nullptr, nullptr},
        {'i', "mnuHelpAbout", "About", nullptr}}},
};

// A toolbar row: the tag, its tool tip, and the menu entry whose handler the button runs.
struct ButtonRow {
    const char *tag, *tip, *menuEntry;
};

struct ToolbarTable {
    const char *name, *bandText;
    std::initializer_list<ButtonRow> buttons;
};

const ToolbarTable toolbarTable[] = {
    {"tbFile", "file", {
        {"new", "New", nullptr},  // runs a new document of the current mode; its drop-down holds the modes
        {"open", "Open", "mnuOpen"},
        {"recent", "Open Recent", "mnuOpenRecent"},
        {"revert_to_saved", "Revert To Saved", "mnuFileRevert"},
        {"insert_file", "Insert File", "mnuInsertFile"},
        {"project", "Projects", "mnuProject"},
        {"save", "Save", "mnusave"},
        {"save_as", "Save As...", "mnusaveas"},
        {"open_tab", "Open Tab", "mnuAddTab"},
        {"close_tab", "Close Tab", "mnuDelTab"},
        {"close_all_tabs", "Close All Tabs", "MnuDelAllTabs"}}},
    {"tbEdit", "edit", {
        {"undo", "Undo", "mnuUndo"},
        {"redo", "Redo", "mnuRedo"},
        {"cut", "Cut", "mnuCut"},
        {"cut_append", "Cut Append", "mnuCutAppend"},
        {"copy", "Copy", "mnuCopy"},
        {"paste", "Paste", "mnuPaste"},
        {"select_line", "Select Line", "mnuSelectLine"},
        {"select_element_block", "Select Element Block", "mnuSelectEleBlock"},
        {"select_between_comments", "Select Between Comments", "mnuSelectBetween"},
        {"select_all", "Select All", "mnuSelectAll"},
        {"quick_element", "Quick Element", "mnuFinishEle"},
        {"edit_element", "Edit Element", "mnuEditEdCom"},
        {"quick_preview", "Quick Preview", "mnuEDViewElement"},
        {"edit_animation", "Edit Animation", "mnuEditAnimation"},
        {"insert_comment_separator", "Insert Comment Separator", "mnuComment"},
        {"comment_selected", "Comment Selected", "mnuCommentSel"},
        {"uncomment_selected", "Uncomment Selected", "mnuUnCommentSel"},
        {"tidy_up", "Tidy Up", "mnuTidyup"}}},
    {"tbFind", "find", {
        {"find", "Find", "mnuFindFor"},
        {"find_next", "Find Next", "mnuFindNext"},
        {"find_previous", "Find Previous", "mnuFindPrevious"},
        {"replace", "Replace", "mnuFindReplace"},
        {"goto_comment_separator", "Goto Comment Separator", "mnuGotoComment"},
        {"goto_next_comment", "Goto Next Comment", "mnuNextCom"},
        {"goto_previous_comment", "Goto Previous Comment", "mnuPreviousCom"},
        {"goto_line_number", "Goto Line Number", "mnuFindGoto"},
        {"goto_top", "Goto Top", "mnuFindGotoTop"},
        {"goto_bottom", "Goto Bottom", "mnuFindGotoBotton"}}},
    {"tbView", "view", {
        {"line_numbers", "Line Numbers", "mnuViewLineNums"},
        {"spaces_tabs", "Spaces + Tabs", "mnuViewSpaces"},
        {"syntax_colours", "Syntax Colours", "mnuViewColours"},
        {"super_tab", "Super Tab", "mnuSuperTab"}}},
    {"tbRnD", "RnD", {
        {"run_rnd", "Run Rocks'n'Diamonds", "mnuRndLaunch"},
        {"run_rnd_fast", "Run RnD - Fast Test Selected Element", "mnuRndFastLoad"},
        {"rnd_levman", "Level Manager", "mnuRNDlevMan"},
        {"check_for_errors", "Check For Errors", "mnuRNDErrorCheck"},
        {"view_error_log", "View Error Log", "mnuRndErrLog"},
        {"extract_rnd", "Extract From RnD", nullptr}}},  // a click does nothing; its drop-down holds the entries
    {"tbExtra", "extra", {
        {"game_structure_wizard", "Game Structure Wizard", "mnuRndWizard"},
        {"make_level_palette", "Make Level Preview Palette", "mnuRNDLevPal"},
        {"make_headline", "Make Editor Headline", "mnuExtraHeadline"},
        {"pcx_lab", "PCX Lab", "mnuExtraPCXLab"},
        {"avi_to_bitmap", "AVI To Bitmap", "mnuExtraAVI"},
        {"basic", "Quarlind BASIC", "mnubasic"},
        {"options", "Options", "mnuOptions"},
        {"help", "Help", "mnuHelpView"}}},
};

// The drop-downs of "new" and "extract_rnd": text, key, and the menu entry that does the same.
struct DropRow {
    const char *text, *key, *menuEntry;
};
const DropRow newDrop[] = {
    {"Graphics", "graphics", "mnuNewGraphics"},   {"Sound", "sound", "mnuNewSound"},
    {"Music", "music", "mnuNewMusic"},            {"Level Info", "levelinfo", "mnuNewLevelinfo"},
    {"Help Text", "helptext", "mnuNewHelptext"}, {"Help Anim", "helpanim", "mnuNewhelpanim"},
    {"Editor Setup", "editorsetup", "mnuNewEditorSet"}, {"Text File", "textfile", "mnuNewText"},
};
const DropRow extractDrop[] = {
    {"GraphicsInfo.conf", "1", "mnuRndExtract_1"}, {"SoundsInfo.conf", "2", "mnuRndExtract_2"},
    {"MusicInfo.conf", "3", "mnuRndExtract_3"},    {"HelpText.conf", "4", "mnuRndExtract_4"},
    {"HelpAnim.conf", "5", "mnuRndExtract_5"},     {"EditorSetup.conf", "6", "mnuRndExtract_6"},
};

// Commands that only a key reaches (F1), beside the menu entries and the toolbar buttons.
const char *const keyCommands[] = {"contexthelp"};

// A button runs its menu entry's handler, or its own tag's when it has no entry.
bool isButtonCommand(const ButtonRow &row, const QString &name)
{
    return row.menuEntry ? name == QLatin1String(row.menuEntry) : name == QLatin1String(row.tag);
}

bool isCommand(const QHash<QString, QAction *> &menuEntries, const QString &name)
{
    if (menuEntries.contains(name))
        return true;
    for (const char *command : keyCommands)
        if (name == QLatin1String(command))
            return true;
    for (const ToolbarTable &table : toolbarTable)
        for (const ButtonRow &row : table.buttons)
            if (isButtonCommand(row, name))
                return true;
    return false;
}

}

void frmmain::createMenus()
{
    QStringList shortcuts;
    for (const TopMenu &top : menuTable) {
        QMenu *current = menuBar()->addMenu(QString::fromLatin1(top.caption));
        current->setObjectName(QLatin1String(top.name));
        m_menus.insert(QLatin1String(top.name), current);
        QMenu *outer = nullptr;
        for (const MenuRow &row : top.rows) {
            if (row.kind == 'e') {
                current = outer;
                continue;
            }
            QAction *action = nullptr;
            if (row.kind == 'm') {
                QMenu *sub = current->addMenu(QString::fromLatin1(row.caption));
                sub->setObjectName(QLatin1String(row.name));
                m_menus.insert(QLatin1String(row.name), sub);
                action = sub->menuAction();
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
                current->addAction(action);
                if (row.kind == 't') {
                    action->setEnabled(false);  // a title strip runs no command
                    QFont bold = action->font();
                    bold.setBold(true);
                    action->setFont(bold);
                } else {
                    action->setCheckable(row.kind == 'c');
                    action->setEnabled(false);  // until a handler is given
                    const QString name = QLatin1String(row.name);
                    connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
                }
                if (row.shortcut) {
                    action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
                    shortcuts << QLatin1String(row.shortcut);
                }
            }
            action->setObjectName(QLatin1String(row.name));
            m_actions.insert(QLatin1String(row.name), action);
        }
    }
    // Before the editors are made: they leave these keys to the menus.
    TheEditorGlobals().MenuShortcuts = shortcuts;
}

void frmmain::createToolbars()
{
    for (const ToolbarTable &table : toolbarTable) {
        const QString toolbarName = QLatin1String(table.name);
        auto *bar = new QToolBar(this);
        bar->setObjectName(toolbarName);
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
        m_toolbars.insert(toolbarName, bar);
        for (const ButtonRow &row : table.buttons) {
            const QString tag = QLatin1String(row.tag);
            QAction *button = bar->addAction(ToolbarIcon(tag), QString::fromLatin1(row.tip));
            button->setData(tag);
            button->setToolTip(QString::fromLatin1(row.tip));
            button->setObjectName(toolbarName + u'_' + tag);
            const bool isView = toolbarName == QLatin1String("tbView");
            button->setCheckable(isView);
            connect(button, &QAction::triggered, this, [this, toolbarName, tag] { toolbarClicked(toolbarName, tag); });
            if (row.menuEntry) {
                // The button follows its menu entry's availability.
                QAction *entry = m_actions.value(QLatin1String(row.menuEntry));
                button->setEnabled(entry->isEnabled());
            } else {
                button->setEnabled(false);
            }
        }
    }
    auto addDrop = [this](const QString &toolbarName, const QString &tag, const DropRow *rows, int count) {
        QAction *button = toolbarButton(toolbarName, tag);
        auto *drop = new QMenu(this);
        for (int i = 0; i < count; ++i) {
            QAction *item = drop->addAction(QString::fromLatin1(rows[i].text));
            item->setData(QString::fromLatin1(rows[i].key));
            const QString entry = QLatin1String(rows[i].menuEntry);
            connect(item, &QAction::triggered, this, [this, entry] { runCommand(entry); });
        }
        button->setMenu(drop);
        if (auto *toolButton = qobject_cast<QToolButton *>(m_toolbars.value(toolbarName)->widgetForAction(button)))
            toolButton->setPopupMode(QToolButton::MenuButtonPopup);
    };
    addDrop(QStringLiteral("tbFile"), QStringLiteral("new"), newDrop, int(std::size(newDrop)));
    addDrop(QStringLiteral("tbRnD"), QStringLiteral("extract_rnd"), extractDrop, int(std::size(extractDrop)));

    m_cmbFind = new QComboBox(this);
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
        QWidget *child = QLatin1String(name) == QLatin1String("cmbFind") ? static_cast<QWidget *>(m_cmbFind)
                                                                          : m_toolbars.value(QLatin1String(name));
        const int width = child->sizeHint().width() + 12;
        const bool newRow = QLatin1String(name) == QLatin1String("tbFind");
        m_coolBar->addBand(QLatin1String(text), child, width, newRow);
    }
}

QAction *frmmain::toolbarButton(const QString &toolbarName, const QString &tag) const
{
    for (QAction *button : toolbarButtons(toolbarName))
        if (button->data().toString() == tag)
            return button;
    return nullptr;
}

QList<QAction *> frmmain::toolbarButtons(const QString &toolbarName) const
{
    QList<QAction *> buttons;
    if (QToolBar *bar = m_toolbars.value(toolbarName))
        for (QAction *action : bar->actions())
            if (!action->isSeparator())
                buttons.append(action);
    return buttons;
}

void frmmain::toolbarClicked(const QString &toolbarName, const QString &tag)
{
    for (const ToolbarTable &table : toolbarTable) {
        if (toolbarName != QLatin1String(table.name))
            continue;
        for (const ButtonRow &row : table.buttons) {
            if (tag != QLatin1String(row.tag))
                continue;
            // A button without a menu entry has a command of its own under its tag.
            runCommand(QLatin1String(row.menuEntry ? row.menuEntry : row.tag));
            return;
        }
    }
}

void frmmain::setCommandHandler(const QString &menuEntry, std::function<void()> handler,
                                std::function<bool()> available)
{
    QL_ASSERT(isCommand(m_actions, menuEntry), return);
    m_handlers.insert(menuEntry, std::move(handler));
    if (available)
        m_available.insert(menuEntry, std::move(available));
    else
        m_available.remove(menuEntry);
    applyCommandState(menuEntry);
}

bool frmmain::hasCommandHandler(const QString &menuEntry) const
{
    if (!m_handlers.value(menuEntry))
        return false;
    const auto available = m_available.value(menuEntry);
    return !available || available();
}

void frmmain::applyCommandState(const QString &menuEntry)
{
    const bool enabled = hasCommandHandler(menuEntry);
    if (QAction *entry = m_actions.value(menuEntry))
        entry->setEnabled(enabled);
    for (const ToolbarTable &table : toolbarTable)
        for (const ButtonRow &row : table.buttons)
            if (isButtonCommand(row, menuEntry))
                if (QAction *button = toolbarButton(QLatin1String(table.name), QLatin1String(row.tag)))
                    button->setEnabled(enabled);
}

// A hook was given or taken away: the entries that wait for one follow, the mode's entries within
// what the current mode allows.
void frmmain::updateHookedCommands()
{
    for (auto it = m_available.cbegin(); it != m_available.cend(); ++it)
        applyCommandState(it.key());
    EnableModePairs(*this, m_g.EditorMode);
}

void frmmain::runCommand(const QString &menuEntry)
{
    QL_ASSERT(isCommand(m_actions, menuEntry), return);
    if (hasCommandHandler(menuEntry))
        m_handlers.value(menuEntry)();
}
