// frmmain: Quarlind's main window: menus, the cool bar of six toolbars and the find box, the tab strip
// of eight documents, the side panel, the status bar and the timers.
#pragma once
#include "a_Settings.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

struct AppGlobals;
class CoolBar;
class EditorBuffer;
class EditorControl;
class QsciEditor;
class FileListBox;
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

class frmmain : public QMainWindow, public SettingsView {
    Q_OBJECT
public:
    explicit frmmain(AppGlobals &g, QWidget *parent = nullptr);
    ~frmmain() override;

    AppGlobals &state() { return m_g; }

    // Controls, under the names the rest of the program knows them by.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QToolBar *toolbar(const QString &name) const { return m_toolbars.value(name); }
    QAction *toolbarButton(const QString &toolbarName, const QString &tag) const;
    QList<QAction *> toolbarButtons(const QString &toolbarName) const;
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    CoolBar *coolBar() const { return m_coolBar; }
    QComboBox *cmbFind() const { return m_cmbFind; }
    QTabWidget *ssTxtWindows() const { return m_ssTxtWindows; }
    QsciEditor *txt(int index) const { return m_txt[index]; }
    // The current tab's editor.
    QsciEditor *currentEditor() const;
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
    QTreeWidget *extraDir() const { return m_extraDir; }
    QTreeWidget *TreeMacro() const { return m_TreeMacro; }
    QWidget *picSplit() const { return m_picSplit; }
    QLabel *statusPanel(int number) const { return m_statusPanels[number - 1]; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QTimer *timer(const QString &name) const { return m_timers.value(name); }

    // Hands a command to the menu entry's handler; entries without one stay disabled.
    void setCommandHandler(const QString &menuEntry, std::function<void()> handler);
    void runCommand(const QString &menuEntry);
    bool hasCommandHandler(const QString &menuEntry) const { return bool(m_handlers.value(menuEntry)); }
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

    // Events of the window.
    void Form_Activate();
    bool Form_KeyDown(int keyCode, int shift);
    void Form_Unload();
    void tmrLostFocus_Timer();
    void tmrFlashTab_Timer();
    void ShowFirstTimeTip();
    // Marks the menus' title strips and gives their items pictures.
    void MakeMenuIcons();
    void StartTabFlash(int tab);
    int flashCounter() const { return m_flashCounter; }

    bool WasMaximised = false;

    // Macro packages: the one bound to Alt and a key ("$" and the key's character), and running one on
    // the current document. RunMacro and AnyAliasWindowAlive are given by the macro language.
    QString FindMacroForKey(int keyCode) const;
    void RunMacroFile(const QString &path);
    std::function<void(EditorControl &editor, const QString &source)> RunMacro;
    std::function<bool()> AnyAliasWindowAlive;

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

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createToolbars();
    void createTabs();
    void createSidePanel();
    void createStatusBar();
    void createTimers();
    void toolbarClicked(const QString &toolbarName, const QString &tag);
    void placeSidePanelAndTabs(int tabLeft, int top, int tabWidth, int height, int panelLeft, int panelWidth);

    AppGlobals &m_g;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolBar *> m_toolbars;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, QTimer *> m_timers;
    QWidget *m_client = nullptr;
    CoolBar *m_coolBar = nullptr;
    QComboBox *m_cmbFind = nullptr;
    QTabWidget *m_ssTxtWindows = nullptr;
    std::array<QsciEditor *, 8> m_txt{};
    std::unique_ptr<EditorBuffer> m_txtBuffer;
    QWidget *m_macroOutputEditor = nullptr;
    QTabWidget *m_ssML = nullptr;
    FileListBox *m_PCXBrowser = nullptr, *m_extraFileList = nullptr, *m_rndFileList = nullptr,
                *m_macroFilelist = nullptr;
    QComboBox *m_extraDrive = nullptr;
    QTreeWidget *m_extraDir = nullptr, *m_TreeMacro = nullptr;
    QPushButton *m_cmdInjectPath = nullptr;
    QWidget *m_picSplit = nullptr;
    std::array<QLabel *, 6> m_statusPanels{};
    QProgressBar *m_progressBar = nullptr;
    int m_flashCounter = -1;
    bool m_listsRefreshed = false;
    bool m_wasActive = false;
    bool m_unloaded = false;
};
