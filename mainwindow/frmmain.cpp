// The main window's frame: its controls, created in code under their given names.
#include "frmmain.h"

#include "DiskChangeBar.h"
#include "ReadOnlyBar.h"

#include "CoolBar.h"
#include "EditorBuffer.h"
#include "EditorHelpers.h"
#include "KeyCodes.h"
#include "QsciEditor.h"
#include "FileListBox.h"
#include "MessagePictures.h"
#include "PictureFiles.h"
#include "SoftAssert.h"
#include "AppGlobals.h"
#include "WindowInputBlock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The splitter between the tab strip and the side panel; drags report twips relative to itself.
class Splitter : public QWidget {
public:
    Splitter(frmmain *window, QWidget *parent) : QWidget(parent), m_window(window)
    {
        setCursor(Qt::SplitHCursor);
    }

protected:
    // Mouse tracking is off by default, so moves arrive only while a button is held; one other
    // than the left is passed on as 0. A twip is a fifteenth of a pixel at 96 dots per inch: 4
    // pixels to the right give 60, and positions left of the splitter are negative.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int button = (event->buttons() & Qt::LeftButton) ? ClassicMouse::Left : 0;
        m_window->picSplit_MouseMove(button, int(event->position().x()) * 15);
    }

private:
    frmmain *m_window;
};

}

frmmain::frmmain(AppGlobals &g, QWidget *parent) : QMainWindow(parent), m_g(g)
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("Quarlind"));
    setWindowIcon(ProgramIcon());
    setMinimumSize(500, 400);
    // The controls come before the size and the event filter, so neither acts on a window that is
    // still empty.
    createControls();
    resize(1000, 700);
    setAcceptDrops(true);
    // The application's filter sees every event of every control; a control given this filter as
    // well would hand it each event twice (one right-click, two new tabs).
    qApp->installEventFilter(this);
}

// This and the five accessors after it hand out m_g under narrower types, so a caller depends only
// on the part it names.
const ProgramPaths &frmmain::paths() const
{
    return m_g;
}

MessageBoxFields &frmmain::messageBox() const
{
    return m_g;
}

// The method is const but the settings can be changed through it: m_g is a reference, and a const
// window does not make what it refers to const. messageBox and session work the same way.
UserSettings &frmmain::settings() const
{
    return m_g;
}

const ModeLanguageTables &frmmain::languages() const
{
    return m_g;
}

const GameFolders &frmmain::game() const
{
    return m_g;
}

WindowSession &frmmain::session() const
{
    return m_g;
}

frmmain::~frmmain()
{
    // Done while the window's members still exist, because the application object can outlive the
    // window and the controls still have to be destroyed.
    qApp->removeEventFilter(this);
}

// The order matters: the client area is the parent of the parts placed in it, and the connecting
// steps need the controls they connect.
void frmmain::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_coolBar = new CoolBar(m_client);
    createMenus();
    createToolbars();
    createTabs();
    createSidePanel();
    createStatusBar();
    createTimers();
    connectSidePanel();
    connectCommentTree();
    m_picSplit = new Splitter(this, m_client);
    m_picSplit->setObjectName(QStringLiteral("picSplit"));
    // Connected once the bars, tabs, side panel and splitter exist, so a change of height cannot
    // start ArrangeControls with some of them still null.
    connect(m_coolBar, &CoolBar::HeightChanged, this, [this] { ArrangeControls(); });
    connectDocumentCommands();
    connectEditorCommands();
    connectServiceCommands();
    connectEditorEvents();
    installHelpKeys();
    // Lets moves arrive with no button held. Tracking is set per widget, so the strip and its tab
    // bar each need it.
    m_ssTxtWindows->setMouseTracking(true);
    m_ssTxtWindows->tabBar()->setMouseTracking(true);
}

void frmmain::createTabs()
{
    m_ssTxtWindows = new DocumentTabStrip(m_client);
    m_ssTxtWindows->setObjectName(QStringLiteral("ssTxtWindows"));
    // The pages only: each tab's editor comes when the tab is first used (txt), but tab 0's, which is
    // always in use and shown, so that the start styles it in one batch.
    for (int i = 0; i < TabCount; ++i) {
        // Made without a parent; addTab takes ownership.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("ssTxtWindows_page%1").arg(i));
        m_ssTxtWindows->addTab(page, QString());
    }
    createDocumentTable();
    txt(0);
    m_txtBuffer = std::make_unique<EditorBuffer>(TheEditorGlobals());
    m_RecentBack = new QPushButton(m_client);
    m_RecentBack->setObjectName(QStringLiteral("RecentBack"));
    m_RecentBack->hide();
    m_RecentList = new QTreeWidget(m_client);
    m_RecentList->setObjectName(QStringLiteral("RecentList"));
    m_RecentList->setHeaderHidden(true);
    m_RecentList->hide();
    m_cmdTreeBorder = new QPushButton(m_client);
    m_cmdTreeBorder->setObjectName(QStringLiteral("cmdTreeBorder"));
    // A click on it leaves the keyboard focus where it was.
    m_cmdTreeBorder->setFocusPolicy(Qt::NoFocus);
    m_cmdTreeBorder->hide();
    m_TreeOfComments = new QTreeWidget(m_client);
    m_TreeOfComments->setObjectName(QStringLiteral("TreeOfComments"));
    m_TreeOfComments->setHeaderHidden(true);
    m_TreeOfComments->setRootIsDecorated(false);
    m_TreeOfComments->hide();
    // Connected last: adding the first page already changes the current index, and the handler
    // needs the document table.
    connect(m_ssTxtWindows, &QTabWidget::currentChanged, this, [this](int index) {
        // Qt reports -1 when the strip has no current page.
        if (index < 0)
            return;
        // A tab not in use never becomes the one shown, so its editor never takes keys.
        if (!m_documents->inUse(index)) {
            // Changing the index emits the signal again, and that inner call does the fitting and
            // selecting for the tab it lands on. This call must therefore return without doing
            // them for the unused one.
            m_ssTxtWindows->setCurrentIndex(m_documents->nextInUse(index, -1));
            return;
        }
        FitCurrentEditor();
        UpdateKeyPanels(*this);  // each editor has its own insert state
        m_documents->selectTab(index);
    });
}

void frmmain::createSidePanel()
{
    m_ssML = new QTabWidget(m_client);
    m_ssML->setObjectName(QStringLiteral("ssML"));
    const char *captions[4] = {"Base", "Extra", "R+D", "QLB"};
    QWidget *pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("ssML_page%1").arg(i));
        m_ssML->addTab(pages[i], QString::fromLatin1(captions[i]));
    }
    // Gives each list the picture patterns as one text joined by semicolons. The macro list gets
    // its own pattern afterwards.
    auto makeList = [](const char *name, QWidget *page) {
        auto *list = new FileListBox(page);
        list->setObjectName(QLatin1String(name));
        list->setPattern(PictureFiles::Patterns().join(u';'));
        return list;
    };
    m_PCXBrowser = makeList("PCXBrowser", pages[0]);
    m_extraDrive = new QComboBox(pages[1]);
    m_extraDrive->setObjectName(QStringLiteral("extraDrive"));
    m_extraDir = new FolderTree(pages[1]);
    m_extraDir->setObjectName(QStringLiteral("extraDir"));
    m_extraFileList = makeList("extraFileList", pages[1]);
    m_cmdInjectPath = new QPushButton(QStringLiteral("<- Inject Path"), pages[1]);
    m_cmdInjectPath->setObjectName(QStringLiteral("cmdInjectPath"));
    m_rndFileList = makeList("rndFileList", pages[2]);
    m_macroFilelist = makeList("macroFilelist", pages[3]);
    m_macroFilelist->setPattern(QStringLiteral("*.qlb"));
    // The list of .qlb files stays out of sight; the tree made next is what the page shows.
    m_macroFilelist->hide();
    m_TreeMacro = new QTreeWidget(pages[3]);
    m_TreeMacro->setObjectName(QStringLiteral("TreeMacro"));
    m_TreeMacro->setHeaderHidden(true);
    m_TreeMacro->setRootIsDecorated(false);
    // The casts give the braces one common element type, which the loop needs. The page's corner
    // suits these four because each is the top control of its page.
    for (QWidget *w : {static_cast<QWidget *>(m_PCXBrowser), static_cast<QWidget *>(m_rndFileList),
                       static_cast<QWidget *>(m_TreeMacro), static_cast<QWidget *>(m_extraDrive)})
        w->move(5, 5);
}

void frmmain::createStatusBar()
{
    struct Panel { const char *text, *key, *tip; };
    // In the order of the status bar, numbered from 1.
    static const Panel panels[6] = {
        {"Mode=", "st_mode", "What mode you are in"},
        {"X:0  Y:0  Lines:0  Selected:0", "st_cursor", "Cursor and selection infomation"},
        {"Path=", "st_path", "Current path of the open file"},
        {"INS", "st_insert", "Displays the state of the Insert Key"},
        {"CAPS", "st_caps", "Displays the state of the Caps Lock Key"},
        {"NUM", "st_num", "Displays the state of the Num Lock Key"},
    };
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 6; ++i) {
        auto *label = new StatusPanel(QString::fromLatin1(panels[i].text), this);
        label->setObjectName(QLatin1String(panels[i].key));
        label->setToolTip(QString::fromLatin1(panels[i].tip));
        label->setFrameShape(QFrame::StyledPanel);
        // Stored from 0 although the panels are numbered from 1: the path, panel 3, is at index 2.
        m_statusPanels[i] = label;
        if (i == 2) {
            // The path gives way on a narrow window, so that the panels after it stay whole.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setMinimumWidth(40);
            // The stretch of 1, against 0 for the others, gives the path the spare width, while
            // the Ignored policy keeps a long path from widening the bar.
            statusBar()->addWidget(label, 1);
        } else
            statusBar()->addWidget(label);
    }
    // A child of the status bar but not added to its layout, so the bar neither places nor sizes
    // it.
    m_progressBar = new QProgressBar(statusBar());
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->hide();
}

QTimer *frmmain::timer(const QString &name) const
{
    // An unknown name gives null here, and the assertion then returns a spare timer with no
    // handler connected in createTimers. Callers can start or stop the result without a null
    // check.
    QTimer *found = m_timers.value(name);
    QL_ASSERT(found, return m_unknownTimer);
    return found;
}

// Creates the timers and connects three of them, but starts none.
void frmmain::createTimers()
{
    struct TimerRow { const char *name; int interval; };
    static const TimerRow rows[] = {{"tmrLostFocus", 1}, {"tmrFlashTab", 200}, {"tmrResize", 1},
                                    {"tmrCloseLists", 1}, {"trmPopTimer", 1}, {"popup2", 1},
                                    {"tmrStatusLines", 0}};
    for (const TimerRow &row : rows) {
        auto *made = new QTimer(this);
        made->setObjectName(QLatin1String(row.name));
        made->setInterval(row.interval);
        m_timers.insert(QLatin1String(row.name), made);
    }
    // Must be set before the first call of timer, which falls back on it.
    m_unknownTimer = new QTimer(this);
    QTimer *resize = timer(QStringLiteral("tmrResize"));
    // Starting a running timer begins its wait anew, so a quick run of starts ends in one
    // ArrangeControls.
    resize->setSingleShot(true);
    connect(resize, &QTimer::timeout, this, [this] { ArrangeControls(); });
    connect(timer(QStringLiteral("tmrFlashTab")), &QTimer::timeout, this, [this] { tmrFlashTab_Timer(); });
    // The reactivation refresh follows activation changes instead of a 1 ms poll; this single tick
    // after start shows the first-run tip.
    QTimer *lostFocus = timer(QStringLiteral("tmrLostFocus"));
    lostFocus->setSingleShot(true);
    connect(lostFocus, &QTimer::timeout, this, [this] { tmrLostFocus_Timer(); });
}

// Goes through txt, as editorLanguage does, so even asking for the language of an unused tab
// creates its editor.
void frmmain::setEditorLanguage(int tab, const QString &language)
{
    txt(tab)->SetLanguage(language);
}

QString frmmain::editorLanguage(int tab) const
{
    return txt(tab)->Language();
}

// The document table's current tab, whereas selectedTab gives the page the strip shows. They are
// set by separate calls, setCurrentTab and selectTab, so code between the two must not take them
// as equal.
int frmmain::currentTab() const
{
    return m_documents->currentTab();
}

int frmmain::selectedTab() const
{
    return CheckedTab(m_ssTxtWindows->currentIndex());
}

// Making a tab's editor changes nothing a caller sees but the cost, so asking for it stays const.
QsciEditor *frmmain::txt(int tab) const
{
    // Checked first because the number indexes a plain array of editors.
    tab = CheckedTab(tab);
    // An empty slot means the editor is not made yet; makeTab fills it, so later calls return the
    // same one. A loop calling this for every tab would create every editor, which madeEditors and
    // forEveryEditor avoid.
    return m_txt[tab] ? m_txt[tab] : const_cast<frmmain *>(this)->makeTab(tab);
}

QsciEditor *frmmain::currentEditor() const
{
    return txt(currentTab());
}

// Lists the existing editors in tab order and creates none. The list is a snapshot: an editor made
// later is not in it.
std::vector<QsciEditor *> frmmain::madeEditors() const
{
    std::vector<QsciEditor *> made;
    for (QsciEditor *editor : m_txt)
        if (editor)
            made.push_back(editor);
    return made;
}

DiskChangeBar *frmmain::diskChangeBar(int tab) const
{
    // Called for its effect only: the bars are made together with the editor, so after it the slot
    // below is filled. readOnlyBar relies on the same.
    txt(tab);
    return m_diskBars[CheckedTab(tab)];
}

ReadOnlyBar *frmmain::readOnlyBar(int tab) const
{
    txt(tab);
    return m_readOnlyBars[CheckedTab(tab)];
}

// Runs the setup on the editors that exist and keeps it for makeTab to run on later ones. It is
// kept beyond this call, so whatever it captures by reference must live as long as the window can
// make editors.
void frmmain::forEveryEditor(EditorStep setup, const QString &key)
{
    // A key allows one kept setup: three presses of Apply in the Options window leave a single
    // "optionColours", the newest. Setups with an empty key are all kept.
    if (!key.isEmpty())
        std::erase_if(m_editorSetups, [&key](const KeptSetup &kept) { return kept.key == key; });
    for (int tab = 0; tab < TabCount; ++tab)
        if (m_txt[tab])
            setup(tab, *m_txt[tab]);
    // Moved only after the loop, which still has to call it. Going to the end, a renewed setup
    // runs after the others on later editors too.
    m_editorSetups.push_back({key, std::move(setup)});
}

QsciEditor *frmmain::makeTab(int tab)
{
    QWidget *page = m_ssTxtWindows->widget(tab);
    auto *editor = new QsciEditor(TheEditorGlobals(), page);
    editor->setObjectName(QStringLiteral("txt_%1").arg(tab));
    // Stored before the rest is set up, so a setup or connection that calls txt for this tab gets
    // this editor instead of starting a second one.
    m_txt[tab] = editor;
    m_diskBars[tab] = new DiskChangeBar(page);
    m_diskBars[tab]->setObjectName(QStringLiteral("DiskChangeBar_%1").arg(tab));
    connectDiskChangeBar(tab);
    m_readOnlyBars[tab] = new ReadOnlyBar(page);
    m_readOnlyBars[tab]->setObjectName(QStringLiteral("ReadOnlyBar_%1").arg(tab));
    // Captures the tab's number and looks the file name up at the click, so it follows whatever
    // file the tab holds by then.
    connect(m_readOnlyBars[tab], &ReadOnlyBar::viewerClicked, this, [this, tab] { showLevel(m_documents->row(tab).FileName); });
    {
        // The setups restyle the editor once, at the end.
        const EditorControl::AppearanceBatch batch({editor});
        // Runs in the order kept, so where two setups touch the same property the later one holds.
        for (const KeptSetup &kept : m_editorSetups)
            kept.setup(tab, *editor);
    }
    // A child made after its page was shown stays hidden until told.
    editor->show();
    return editor;
}

// Valid only once createTabs has made the buffer; before that the pointer is null.
EditorControl &frmmain::txtBuffer() const
{
    return *m_txtBuffer;
}
