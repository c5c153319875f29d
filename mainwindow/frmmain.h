// frmmain: Quarlind's main window: menus, the cool bar of six toolbars and the find box, the tab strip
// of eight documents, the side panel, the status bar and the timers.
#pragma once
#include "CommandIds.h"
#include "DesktopService.h"
#include "DocumentRecovery.h"
#include "DocumentTabStrip.h"
#include "DocumentTable.h"
#include "DocumentWindow.h"
#include "ElementPicker.h"
#include "FolderTree.h"
#include "GameTools.h"
#include "IMacroHost.h"
#include "KeyboardLocks.h"
#include "MacroLanguage.h"
#include "StatusPanel.h"
#include "a_Settings.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

struct AppGlobals;
struct GameFolders;
struct GeneralOptions;
struct MessageBoxFields;
struct ModeLanguageTables;
struct ProgramPaths;
struct UserSettings;
struct WindowSession;
class CoolBar;
class DiskChangeBar;
class ReadOnlyBar;
class EditorBuffer;
class EditorControl;
class QsciEditor;
class FileListBox;
class SoundPlayer;
class SoundPlayers;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class WindowInputBlock;
namespace modWindows {
class WindowModule;
}

// Data of the nodes of TreeMacro and TreeOfComments: the Tag, and the picture's number in imgGoto.
constexpr int NodeTagRole = Qt::UserRole;
constexpr int NodePictureRole = Qt::UserRole + 1;

class frmmain : public QMainWindow, public SettingsView, public IMacroHost, public DocumentWindow {
    Q_OBJECT
public:
    explicit frmmain(AppGlobals &g, QWidget *parent = nullptr);
    ~frmmain() override;

    // The parts of the program's state that the window's dialogs and lists work on.
    const ProgramPaths &paths() const;
    MessageBoxFields &messageBox() const;
    UserSettings &settings() const;
    const ModeLanguageTables &languages() const;
    const GameFolders &game() const;
    WindowSession &session() const;
    // The general options as the state and user.ini hold them, and their taking effect (the Options
    // window's first Apply): they span the settings, the game and the window, which the window holds.
    GeneralOptions storedGeneralOptions() const;
    void applyGeneralOptions(const GeneralOptions &options);

    // Controls, under the names the rest of the program knows them by. An id or name the window has
    // no control for is a fault: it is logged and answers null.
    QAction *action(CommandId id) const;
    QToolBar *toolbar(const QString &name) const;
    QAction *toolbarButton(const QString &toolbarName, const QString &tag) const;
    QList<QAction *> toolbarButtons(const QString &toolbarName) const;
    QMenu *menu(CommandId id) const;

    CoolBar *coolBar() const { return m_coolBar; }
    QComboBox *cmbFind() const { return m_cmbFind; }
    DocumentTabStrip *ssTxtWindows() const { return m_ssTxtWindows; }
    // The tab table the strip shows; the document operations (FilesDocuments.h) work on it.
    DocumentTable &documents() const { return *m_documents; }
    // The tab table's numbers, checked (CheckedTab): the current tab and the one the strip
    // shows selected. They differ only while a change of the selected tab is being handled.
    int currentTab() const;
    int selectedTab() const;
    // The editor of a tab, made with everything every editor has the first time anything asks for
    // it, and the current tab's.
    QsciEditor *txt(int tab) const;
    QsciEditor *currentEditor() const;
    // The editors made so far, in tab order: for walks that need no text of a tab never used.
    std::vector<QsciEditor *> madeEditors() const;
    bool editorMade(int tab) const { return m_txt[CheckedTab(tab)] != nullptr; }
    // Runs `setup` on every editor made so far and keeps it for each one made later, in the order the
    // setups came: events, looks and options every editor has. A setup given under a key takes the
    // place of the one kept under it, as a newer option supersedes the older.
    using EditorStep = std::function<void(int tab, QsciEditor &editor)>;
    void forEveryEditor(EditorStep setup, const QString &key = QString());
    EditorControl &txtBuffer() const;
    // The macro editor's output editor while the macro editor is open; null otherwise.
    QWidget *macroOutputEditor() const { return m_macroOutputEditor; }
    void setMacroOutputEditor(QWidget *editor) { m_macroOutputEditor = editor; }
    QTabWidget *ssML() const { return m_ssML; }
    FileListBox *PCXBrowser() const { return m_PCXBrowser; }
    FileListBox *extraFileList() const { return m_extraFileList; }
    FileListBox *rndFileList() const { return m_rndFileList; }
    FileListBox *macroFilelist() const { return m_macroFilelist; }
    QComboBox *extraDrive() const { return m_extraDrive; }
    FolderTree *extraDir() const { return m_extraDir; }
    QPushButton *cmdInjectPath() const { return m_cmdInjectPath; }
    QTreeWidget *TreeMacro() const { return m_TreeMacro; }
    QWidget *picSplit() const { return m_picSplit; }
    StatusPanel *statusPanel(int number) const { return m_statusPanels[number - 1]; }
    QProgressBar *progressBar() const { return m_progressBar; }
    // A name the window has no timer for is a fault: it is logged and answers a timer that nothing
    // listens to.
    QTimer *timer(const QString &name) const;

    // Hands a command to the menu entry's handler; entries without one stay disabled, and so do those
    // whose availability, when given, answers false (work another part gives later). An id that is
    // no menu entry, button or key command is a fault: it is logged and nothing happens.
    void setCommandHandler(CommandId id, std::function<void()> handler, std::function<bool()> available = {});
    void runCommand(CommandId id);
    bool hasCommandHandler(CommandId id) const;
    void setEditorLanguage(int tab, const QString &language);
    QString editorLanguage(int tab) const;

    // Layout (twips, 15 to the pixel, as the window's arithmetic is written in them).
    void ArrangeControls();
    void FitCurrentEditor();
    void ResizeFileBrowser();
    void picSplit_MouseMove(int button, int xTwips);
    void ShowProgressBar(int max, int value);
    int outerWidthTwips() const;
    int outerHeightTwips() const;

    // The place, size and state the last run left, taken before the window first shows: a window
    // manager then maps it there once instead of moving it at the first activation.
    void PlaceWindow();

    // Events of the window.
    void Form_Activate();
    bool Form_KeyDown(int keyCode, int shift);
    void Form_Unload();
    void tmrLostFocus_Timer();
    void tmrFlashTab_Timer();
    void ShowFirstTimeTip();
    // Marks the menus' title strips and gives their items pictures.
    void MakeMenuIcons();
    void StartTabFlash(int tab) override;
    int flashCounter() const { return m_flashCounter; }

    bool WasMaximised = false;

    // Recovery files of unsaved documents in a folder (the program's is RecoveryFolder()); given
    // before the first activation. OfferRecoveryOnce, after the first activation, offers what an
    // earlier run left there; the first-run tip waits for it.
    void EnableRecovery(const QString &folder, RecoveryTiming timing = {});
    void OfferRecoveryOnce();
    // The Extra and Macro pages' lists, filled once: a window made during the start leaves them for
    // after its first painting, and with them the recent list's entry of the file the start opened.
    void FillSideLists();
    DocumentRecovery *recovery() const { return m_recovery.get(); }
    // Selects the next tab in use after (1) or before (-1) the selected one and makes it current.
    void CycleTabs(int step);
    // The window's normal size and place (kept while it is maximised or minimised), and its state:
    // 0 normal, 1 minimised, 2 maximised.
    QRect normalPlace() const;
    int windowStateNumber() const;

    // Macro packages: the one bound to Alt and a key ("$" and the key's character), and running one on
    // the current document.
    QString FindMacroForKey(int keyCode) const;
    void RunMacroFile(const QString &path);
    // Until the macro language is given, the macro tree's packages show greyed and nothing runs them.
    void setMacroLanguage(std::shared_ptr<MacroLanguage> language) { give(m_macroLanguage, std::move(language)); }
    const std::shared_ptr<MacroLanguage> &macroLanguage() const { return m_macroLanguage; }
    // The macro language's door to this window while a package runs on the current document.
    QString showMessage(int number, const QString &A = QString(), const QString &B = QString()) override;
    void pumpEvents() override;
    void setRunEditorVisible(bool visible) override;
    void setRunWindowEnabled(bool enabled) override;
    // False while the window is disabled or a block keeps it from input (a macro run, a program it
    // waits for).
    bool takesInput() const;
    void hideProgressBar() override;
    CurrentDocument &currentDocument() override { return *m_documents; }
    int progressBarValue(const EditorControl &editor) const override;
    QPoint editorTextOrigin(const EditorControl &editor) const override;
    QString selectedMediaPath() const override;
    // The macro language's choice dialog, with the Graphics keyword tables for its element picker, and
    // its pause strip. Until the alias windows are given the strip brings up no other window.
    MacroChoiceResult showChoiceDialog(const MacroChoiceRequest &request) override;
    void showPauseWindow(const QString &message, int intervalMs) override;
    // The macro words' dialogs and windows: input box, file and folder dialogs, frame picker, zip
    // wait window and the save of the current document.
    QString inputBox(const QString &prompt, const QString &title, const QString &text) override;
    QString fileDialog(const Z_ModCmnDlg::FileDialogRequest &request) override;
    QString browseForFolder(const QString &title) override;
    void showFramePicker() override;
    bool pictureReadable(const QString &path) override;
    Result runZipWindow(int zmode, const QString &file, const QString &archive, const QString &folder) override;
    bool saveDocument(const QString &path) override;
    // The level words' quick map view, modal over this window.
    void showQuickMapView(const QString &caption, const modLev::LevelGrid &map, QString &previewName) override;
    // Screen and pointer in the pixels the window words use, and the window mehide and meshow act on.
    QSize screenSize() const override;
    QPoint mousePosition() const override;
    void setMainWindowVisible(bool visible) override;
    // The macro language's window aliases: the program's once InstallMacroLanguage ran, or a test's.
    modWindows::WindowModule *WindowAliases = nullptr;
    // The editing and display words' doors: the macro's own message box, the progress bar, the
    // module player and the keys. Until the alias windows are given, KeyGet is unavailable.
    QString PresentMessage(const MacroMessageFields &fields) override;
    void showProgressBar(int maximum) override;
    int progressBarMaximum() const override;
    void setProgressBarValue(int value) override;
    bool playSound(const QString &path) override;
    MacroKeyState keysDown() override;
    // The macro language's window aliases and keys: closed with the window, read by the macro editor.
    void setAliasWindows(std::shared_ptr<AliasWindows> aliases) { give(m_aliasWindows, std::move(aliases)); }
    const std::shared_ptr<AliasWindows> &aliasWindows() const { return m_aliasWindows; }
    // The element picker of the configuration language. Quick Preview, Edit Animation and Edit Element
    // stay disabled until it is given.
    void setElementPicker(std::shared_ptr<ElementPicker> picker) { give(m_elementPicker, std::move(picker)); }
    const std::shared_ptr<ElementPicker> &elementPicker() const { return m_elementPicker; }
    // Quick Preview (true) or Edit Animation (false) of the element at the caret of a tab, with the
    // message its result asks for.
    void PreviewElement(int tab, bool quickPreview);
    // The game tools run the Extract From RnD entries and the extract_rnd drop-down. Giving them again
    // applies every entry's availability afresh.
    void setGameTools(std::shared_ptr<GameTools> tools) { give(m_gameTools, std::move(tools)); }
    const std::shared_ptr<GameTools> &gameTools() const { return m_gameTools; }
    // The desktop that programs start on and the lock keys of status panels 5 and 6 are read from:
    // the system's until another is given. The window keeps the one it is given as long as it lives.
    void setDesktop(std::shared_ptr<DesktopService> desktop) { m_desktop = std::move(desktop); }
    DesktopService &desktop() const { return *m_desktop; }
    void OpenContextHelp();
    void StartHelp(const QStringList &arguments);
    // A View menu switch: menu check, button, global, user.ini and every editor together.
    void ToggleViewSwitch(CommandId menuEntry);
    void FillFindCombo();
    // The macro tree: a double click runs the selected package, the right button opens it in the macro
    // editor.
    void FillMacroTree();
    void TreeMacro_DblClick();
    void TreeMacro_MouseDown(int button);
    // The macro editor (frmMacroEdit), shown without being modal while the main window is disabled; it
    // enables the window again when it closes. Until it is given, the right button does nothing and
    // Quarlind BASIC stays disabled.
    void setMacroEditor(std::shared_ptr<MacroEditorLauncher> editor) { give(m_macroEditor, std::move(editor)); }
    // Opens a package (or, with an empty path, a new macro) in the macro editor.
    void OpenMacroEditor(const QString &path);

    // The side panel: lists that follow the document's folder and mode, names dropped into the text,
    // and previews of pictures, sounds, music and levels. The players are the program's (tests give
    // doubles); without them nothing plays.
    void setSoundPlayers(SoundPlayers *players) { m_players = players; }
    SoundPlayers *soundPlayers() const { return m_players; }
    // Stops the module player, then the media player.
    void StopAllPlayback() override;
    void InsertListFileName(const QString &name);
    // The three file lists share their handlers; source 1 Base, 2 Extra, 3 RnD.
    void FileList_MouseDown(FileListBox *list, int button, int shift);
    void FileList_DblClick(int source);
    void PreviewMediaFile();
    void PlayMediaPlayer(const QString &file);
    // 999 when the Base, Extra or RnD list holds the name (without regard to case), else 0.
    int FileListContains(const QString &name) const;
    // The full path of the file selected on the current page; "" when none.
    QString GetSelectedMediaPath() const;
    // Shows a folder on the Extra page, its drive chosen in the drive list.
    void ShowExtraFolder(const QString &folder);
    void extraDrive_Change();
    void extraDir_Change();
    void cmdInjectPath_Click();
    void ssML_Click();
    // The frame picker (frmPCX), shown modally for a picture preview; it reads PcxSource,
    // PcxFileName, QuickPreviewMode and the graphic block. Until it is given, a plain preview shows the
    // picture, and Quick Preview and Edit Animation, which open it, stay disabled.
    void setFramePicker(std::shared_ptr<FramePickerService> picker) { give(m_framePicker, std::move(picker)); }
    const std::shared_ptr<FramePickerService> &framePicker() const { return m_framePicker; }

    // The comment tree over the editor's right third, and the jumps between separator lines.
    QPushButton *cmdTreeBorder() const { return m_cmdTreeBorder; }
    QTreeWidget *TreeOfComments() const { return m_TreeOfComments; }
    void ShowCommentTree();
    void TreeOfComments_MouseUp(int button);
    void GotoNextComment();
    void GotoPreviousComment();
    // The recent-files popup.
    QTreeWidget *RecentList() const { return m_RecentList; }
    QPushButton *RecentBack() const { return m_RecentBack; }
    // Shows a popup list in its frame, above everything, with the focus on the list.
    void ShowPopupList(QPushButton *frame, QTreeWidget *list, const QRect &frameRect);
    // Hides the comment tree and the recent-files popup; the current editor takes the focus.
    void HidePopupLists();
    // Closes the popups once the mouse is over something other than them.
    void tmrCloseLists_Timer();

    // What loading the settings applies to the window.
    void ApplySyntaxColours() override;
    void SetHighlightedLineColour(int colour) override;
    void ApplyMediaListLook(const MediaListLook &look) override;
    void ShowMenuStrips(bool visible) override;
    void SetViewSwitch(int number, int value) override;
    void ApplyOptionChecks(int number, int value) override;
    void ShowRndFolder(const QString &folder) override;
    void DisableRndFileList() override;
    void ShowLevelsFolder(const QString &folder) override;

    void SetCoolbarVisible(bool visible) override;
    int CoolbarBandCount() const override;
    QString BandTag(int band) const override;
    QString BandChild(int band) const override;
    int BandWidth(int band) const override;
    bool BandNewRow(int band) const override;
    void SetBandTag(int band, const QString &tag) override;
    void SetBandChild(int band, const QString &controlName) override;
    void SetBandWidth(int band, int width) override;
    void SetBandNewRow(int band, bool newRow) override;
    void SetWindowState(int state) override;
    void SetWindowGeometry(double left, double top, double width, double height) override;
    void SetWasMaximised(bool maximised) override;

    // What the document operations ask of the window.
    QWidget *dialogParent() override { return this; }
    void ShowDocumentPath(const QString &path) override;
    void ShowDocumentFolder(const QString &folder) override;
    void ApplyDocumentMode(DocumentMode mode, int previous) override;
    void ShowEditorStatus(EditorControl &editor) override;
    void RememberRecentFile(const QString &path) override;
    void FocusEditor(int tab) override;
    void ShowDiskChange(int tab, DiskChange change) override;
    void ShowReadOnlyFile(int tab, const QString &why, bool levelFile) override;
    void ShowDifferences(int tab, const QString &differences) override;
    // The bar above a tab's editor that tells of a change of its file on disk.
    DiskChangeBar *diskChangeBar(int tab) const;
    // The bar above a tab's editor that says why its document is read-only.
    ReadOnlyBar *readOnlyBar(int tab) const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The package running now; empty while none runs, so a second start is refused.
    QString m_runningMacro;
    std::unique_ptr<WindowInputBlock> m_runInputBlock;
    void createControls();
    void createMenus();
    void createToolbars();
    void createTabs();
    void createDocumentTable();
    // A tab's editor and disk-change bar, made with the setups every editor has.
    QsciEditor *makeTab(int tab);
    void connectDiskChangeBar(int tab);
    // Writes the recent-list entry of the file the start opened, once the start let it wait.
    void noteRecentAfterStart();
    void createSidePanel();
    void createStatusBar();
    void createTimers();
    void connectDocumentCommands();
    void connectEditorCommands();
    void connectServiceCommands();
    // The enabled state of a menu entry and its buttons from its handler and availability.
    bool commandEnabled(const QString &name) const;
    void applyCommandState(const QString &name);
    void updateServiceCommands();
    // Gives (or takes away) a service: the entries that wait for it follow.
    template <class Service> void give(std::shared_ptr<Service> &slot, std::shared_ptr<Service> service)
    {
        slot = std::move(service);
        updateServiceCommands();
    }
    void connectEditorEvents();
    void findFromCombo();
    void reportFindFault(const EditorControl &editor);
    bool focusInFindBox() const;
    void installHelpKeys();
    bool helpKeyEvent(QObject *watched, QEvent *event);
    void connectSidePanel();
    void connectCommentTree();
    void showExtraDrive();
    void showPicture();
    // False when the viewer is missing.
    bool showLevel(const QString &levelPath);
    void playOn(SoundPlayer &player, const QString &file);
    void gotoComment(bool forward);
    void toolbarClicked(const QString &toolbarName, const QString &tag);
    void placeSidePanelAndTabs(int tabLeft, int top, int tabWidth, int height, int panelLeft, int panelWidth);
    // Files dropped anywhere on the window (an editor too) open in tabs; a text drop is the editor's.
    bool fileDropEvent(QEvent *event);
    void saveWindowPlacement();

    // The macro language runs on the whole state, as the entry point gave it.
    friend void InstallMacroLanguage(frmmain &window);
    AppGlobals &m_g;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolBar *> m_toolbars;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, std::function<bool()>> m_available;
    QHash<QString, QTimer *> m_timers;
    QTimer *m_unknownTimer = nullptr;
    QWidget *m_client = nullptr;
    CoolBar *m_coolBar = nullptr;
    QComboBox *m_cmbFind = nullptr;
    DocumentTabStrip *m_ssTxtWindows = nullptr;
    std::unique_ptr<DocumentTable> m_documents;
    std::unique_ptr<DocumentStripView> m_stripView;
    std::array<QsciEditor *, TabCount> m_txt{};
    std::array<DiskChangeBar *, TabCount> m_diskBars{};
    std::array<ReadOnlyBar *, TabCount> m_readOnlyBars{};
    struct KeptSetup {
        QString key;
        EditorStep setup;
    };
    std::vector<KeptSetup> m_editorSetups;
    std::unique_ptr<DocumentEditors> m_tabEditors;
    std::unique_ptr<EditorBuffer> m_txtBuffer;
    QWidget *m_macroOutputEditor = nullptr;
    QTabWidget *m_ssML = nullptr;
    FileListBox *m_PCXBrowser = nullptr, *m_extraFileList = nullptr, *m_rndFileList = nullptr,
                *m_macroFilelist = nullptr;
    QComboBox *m_extraDrive = nullptr;
    FolderTree *m_extraDir = nullptr;
    QTreeWidget *m_TreeMacro = nullptr, *m_RecentList = nullptr, *m_TreeOfComments = nullptr;
    QPushButton *m_RecentBack = nullptr, *m_cmdTreeBorder = nullptr;
    SoundPlayers *m_players = nullptr;
    std::shared_ptr<DesktopService> m_desktop = SystemDesktop();
    std::shared_ptr<MacroLanguage> m_macroLanguage;
    std::shared_ptr<MacroEditorLauncher> m_macroEditor;
    std::shared_ptr<AliasWindows> m_aliasWindows;
    std::shared_ptr<ElementPicker> m_elementPicker;
    std::shared_ptr<FramePickerService> m_framePicker;
    std::shared_ptr<GameTools> m_gameTools;
    QPushButton *m_cmdInjectPath = nullptr;
    QWidget *m_picSplit = nullptr;
    std::array<StatusPanel *, 6> m_statusPanels{};
    QProgressBar *m_progressBar = nullptr;
    int m_flashCounter = -1;
    bool m_listsRefreshed = false;
    bool m_sideListsFilled = false;
    QString m_sideListsStart;
    QString m_recentAfterStart;
    bool m_recoveryOfferPending = false;
    bool m_wasActive = false;
    bool m_unloaded = false;
    std::unique_ptr<DocumentRecovery> m_recovery;
    // The side panel's width in pixels once the user dragged the splitter; 0 keeps the designed one.
    int m_sidePanelWidth = 0;
    bool m_placed = false;
};

// Gives the window the macro language: its macro tree and Alt keys run packages.
void InstallMacroLanguage(frmmain &window);
// The program's window aliases behind the window's alias hooks (part of InstallMacroLanguage).
void InstallWindowAliases(frmmain &window);
