// The macro editor's window: its controls, the command and watch lists, test runs and closing.
#include "frmMacroEdit.h"

#include "AppPaths.h"
#include "IMacroHost.h"
#include "MacroEditorHost.h"
#include "Macro.h"
#include "MacroBlocks.h"
#include "MacroWordList.h"
#include "QsciEditor.h"
#include "SyntaxColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The caret line: grey while the user edits, light green on a step's line, light red on the line of a
// test run's error; light, so the words' own colours stay readable on it.
constexpr int HighlightedLineItem = 30;
constexpr int CaretLineGrey = 0xD4D4D4;
constexpr int StepLineGreen = 0xA4FE9E;
constexpr int ErrorLineRed = 0x8C8CFF;

// The program editor's fixed colours: the editor's colour items of the word classes, in Windows colour
// references (0x00BBGGRR).
struct FixedColour {
    int item, colour;
};
constexpr FixedColour ProgramColours[] = {
    {0, 0xFFFFFF},   // window
    {4, 0x000000},   // normal text
    {6, 0x0080FF},   // numbers
    {8, 0x800000},   // commands
    {20, 0x008000},  // system values
    {22, 0x808000},  // function prefixes
    {24, 0x800080},  // argument words
    {10, 0x0000C0},  // operators
    {14, 0x808080},  // comments
};

}

// Test runs work on the output editor and report to this window; everything else is the main
// window's.
class frmMacroEdit::TestRunHost : public ForwardingMacroHost {
public:
    TestRunHost(frmMacroEdit &window, IMacroHost &main) : ForwardingMacroHost(main), m_window(window) {}

    void pumpEvents() override { QCoreApplication::processEvents(); }
    void setRunEditorVisible(bool visible) override
    {
        QsciEditor *output = m_window.txtEdit(1);
        output->setUpdatesEnabled(visible);
        output->setVisible(visible);
    }
    void setRunWindowEnabled(bool enabled) override { m_window.setEnabled(enabled); }
    // While the editor is open it is the program's own window: mehide, meshow and a run's end act on
    // it, and the main window it hid stays hidden.
    void setMainWindowVisible(bool visible) override { m_window.setVisible(visible); }
    // The run's progress bar is the editor's own; the main window's, hidden behind it, is hidden too,
    // so none is left over the main window's status bar when the editor closes.
    void hideProgressBar() override
    {
        m_window.m_ProgressBar->hide();
        ForwardingMacroHost::hideProgressBar();
    }
    void showProgressBar(int maximum) override
    {
        QProgressBar &bar = *m_window.m_ProgressBar;
        bar.setMaximum(maximum);
        bar.setValue(0);
        bar.show();
    }
    int progressBarMaximum() const override { return m_window.m_ProgressBar->maximum(); }
    void setProgressBarValue(int value) override { m_window.m_ProgressBar->setValue(value); }
    EditorControl *programEditor() override { return m_window.txtEdit(0); }
    bool stepMode() const override { return m_window.m_chkStep->isChecked(); }
    void setStepMode(bool on) override { m_window.m_chkStep->setChecked(on); }
    // The step's line is marked on the program page, the output shown beside it.
    void showStepLine(int line) override
    {
        setRunEditorVisible(true);
        m_window.m_SSmacro->setCurrentIndex(0);
        m_window.markProgramLine(line, StepLineGreen);
    }
    void showErrorLine(int line) override
    {
        m_window.m_SSmacro->setCurrentIndex(0);
        m_window.markProgramLine(line, ErrorLineRed);
    }
    bool watchListVisible() const override { return m_window.m_chkWatch->isChecked(); }
    void setWatchList(const QStringList &lines) override
    {
        m_window.m_lstWatch->clear();
        m_window.m_lstWatch->addItems(lines);
    }
    int progressBarValue(const EditorControl &editor) const override
    {
        // A bar that was never set reads as its minimum, as a fresh one does.
        if (&editor == m_window.txtEdit(1))
            return qMax(m_window.m_ProgressBar->value(), m_window.m_ProgressBar->minimum());
        return ForwardingMacroHost::progressBarValue(editor);
    }
    QPoint editorTextOrigin(const EditorControl &editor) const override
    {
        if (&editor == m_window.txtEdit(1))
            return m_window.txtEdit(1)->viewport()->mapToGlobal(QPoint(0, 0));
        return ForwardingMacroHost::editorTextOrigin(editor);
    }

private:
    frmMacroEdit &m_window;
};

frmMacroEdit::frmMacroEdit(MacroEditorHost &main)
    : Commands(&Macro::StandardCommands()), m_main(main), m_g(main.state())
{
    setObjectName(QStringLiteral("frmMacroEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quarlind BASIC"));
    m_host = std::make_unique<TestRunHost>(*this, main.macroHost());
    createControls();
    createMenus();
    qApp->installEventFilter(this);
    Form_Load();
}

frmMacroEdit::~frmMacroEdit()
{
    qApp->removeEventFilter(this);
}

void frmMacroEdit::createControls()
{
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);

    m_SSmacro = new QTabWidget(central);
    m_SSmacro->setObjectName(QStringLiteral("SSmacro"));
    for (int i = 0; i < 2; ++i) {
        m_txtEdit[i] = new QsciEditor(TheEditorGlobals(), m_SSmacro);
        m_txtEdit[i]->setObjectName(QStringLiteral("txtEdit_%1").arg(i));
    }
    m_SSmacro->addTab(m_txtEdit[0], QStringLiteral("BASIC Program"));
    m_SSmacro->addTab(m_txtEdit[1], QStringLiteral("Terminal"));
    connect(m_SSmacro, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible() && index >= 0 && index < 2)
            m_txtEdit[index]->setFocus();
    });
    grid->addWidget(m_SSmacro, 0, 0, 3, 1);

    m_labcom = new QLabel(QStringLiteral("Commands"), central);
    m_labcom->setObjectName(QStringLiteral("labcom"));
    grid->addWidget(m_labcom, 0, 1);
    m_lstCom = new QListWidget(central);
    m_lstCom->setObjectName(QStringLiteral("lstCom"));
    connect(m_lstCom, &QListWidget::itemDoubleClicked, this, [this] { lstCom_DblClick(); });
    m_lstWatch = new QListWidget(central);
    m_lstWatch->setObjectName(QStringLiteral("lstWatch"));
    m_lstWatch->hide();
    auto *lists = new QVBoxLayout;
    lists->addWidget(m_lstCom);
    lists->addWidget(m_lstWatch);
    grid->addLayout(lists, 1, 1);

    auto *controls = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        m_cmdTest[i] = new QPushButton(QStringLiteral("Test"), central);
        m_cmdTest[i]->setObjectName(QStringLiteral("cmdTest_%1").arg(i));
        connect(m_cmdTest[i], &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    }
    m_cmdClear = new QPushButton(QStringLiteral("Clear"), central);
    m_cmdClear->setObjectName(QStringLiteral("cmdClear"));
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    const auto check = [central](const char *name, const char *caption) {
        auto *box = new QCheckBox(QLatin1String(caption), central);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_chkClear = check("chkClear", "Clear before test");
    m_chkStep = check("chkStep", "Step");
    m_chkWatch = check("chkWatch", "Watch");
    m_chkTerminal9 = check("chkTerminal9", "Terminal 9");
    m_chkSpace = check("chkSpace", "Show spaces");
    connect(m_chkWatch, &QCheckBox::clicked, this, [this] { chkWatch_Click(); });
    connect(m_chkTerminal9, &QCheckBox::clicked, this, [this] { chkTerminal9_Click(); });
    connect(m_chkSpace, &QCheckBox::clicked, this, [this] { chkSpace_Click(); });
    controls->addWidget(m_cmdTest[0], 0, 0);
    controls->addWidget(m_cmdClear, 0, 1);
    controls->addWidget(m_chkClear, 1, 0, 1, 2);
    controls->addWidget(m_chkStep, 2, 0);
    controls->addWidget(m_chkWatch, 2, 1);
    controls->addWidget(m_chkTerminal9, 3, 0);
    controls->addWidget(m_chkSpace, 3, 1);
    controls->addWidget(m_cmdTest[1], 4, 0, 1, 2);
    grid->addLayout(controls, 2, 1);

    m_lblFile = new QLabel(central);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    grid->addWidget(m_lblFile, 3, 0);
    m_ProgressBar = new QProgressBar(central);
    m_ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_ProgressBar->hide();
    grid->addWidget(m_ProgressBar, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    setCentralWidget(central);
    resize(820, 560);
}

void frmMacroEdit::Form_Load()
{
    m_g.session.MainWindowHandle = winId();
    CurrentDocument &current = m_main.macroHost().currentDocument();
    m_savedFolder = current.currentFolder();
    m_savedFileName = current.currentFileName();
    if (m_savedFileName.isEmpty())
        current.setCurrentFile(m_g.paths.AppFolder, m_g.languages.ConfNames[current.currentMode()]);
    fillCommandList();
    setupEditors();
    m_main.hideMainWindow();
    const QString toEdit = std::exchange(m_g.shared.MacroEditPath, QString());
    if (toEdit.isEmpty() || !LoadMacroArchive(toEdit))
        mnuNew_Click();
}

void frmMacroEdit::fillCommandList()
{
    const MacroWordSections words = ReadMacroWords(m_g);
    m_lstCom->addItems(CommandListRows(words));
    TheEditorGlobals().RegisterLanguage(QStringLiteral("mac"), MacroEditorLanguage(words));
}

void frmMacroEdit::setupEditors()
{
    QsciEditor &program = *m_txtEdit[0];
    {
        const EditorControl::AppearanceBatch batch({&program});
        program.SetLanguage(QStringLiteral("mac"));
        for (const FixedColour &c : ProgramColours)
            program.SetColor(c.item, c.colour);
        program.SetColor(HighlightedLineItem, CaretLineGrey);
        program.SetFontName(QStringLiteral("Courier New"));
        program.SetFontSize(9.75);
    }
    program.Events.SelChange = [this] { txtEdit0_SelChange(); };

    QsciEditor &output = *m_txtEdit[1];
    ApplySyntaxColours(m_g, m_g, output);
    output.SetLanguage(QStringLiteral("GFX"));
    if (m_g.settings.SuperTab == 1)
        output.SetTabSize(m_g.settings.SpacerWidth);
}

// The caret at the start of the line and the line's background in the colour; nothing is selected.
void frmMacroEdit::markProgramLine(int line, int colour)
{
    QsciEditor &program = *m_txtEdit[0];
    program.SetColor(HighlightedLineItem, colour);
    program.SetSel(EditorRange{line, 0, line, 0});
    program.SetHighlightedLine(line);
    program.setFocus();
}

// The caret's line stays marked; grey again once a run's error has been seen.
void frmMacroEdit::txtEdit0_SelChange()
{
    QsciEditor &program = *m_txtEdit[0];
    if (!program.isVisible())
        return;
    if (!Macro::TheMacroSession().run.MacroRunning)
        program.SetColor(HighlightedLineItem, CaretLineGrey);
    program.SetHighlightedLine(program.GetSel().startLine);
}

void frmMacroEdit::cmdTest_Click()
{
    if (m_running)
        return;
    if (m_chkClear->isChecked())
        m_txtEdit[1]->SetText(QString());
    m_running = true;
    for (QPushButton *button : {m_cmdTest[0], m_cmdTest[1], m_cmdClear})
        button->setEnabled(false);
    QsciEditor &program = *m_txtEdit[0];
    program.ExecuteCmd(EditorCommand::LineUp);
    program.ExecuteCmd(EditorCommand::LineDown);
    m_host->setRunEditorVisible(false);
    program.ExecuteCmd(EditorCommand::BeginEditSeries);

    Macro::RunMacro(Macro::TheMacroSession(),
                    {m_g, *m_host, *Commands, PrivateTempFolder(), nullptr, m_main.windowAliases()}, *m_txtEdit[1],
                    Macro::TestRunSource);

    program.ExecuteCmd(EditorCommand::EndEditSeries);
    m_host->setRunEditorVisible(true);
    if (!m_main.anyAliasWindowAlive())
        m_txtEdit[qBound(0, m_SSmacro->currentIndex(), 1)]->setFocus();
    for (QPushButton *button : {m_cmdTest[0], m_cmdTest[1], m_cmdClear})
        button->setEnabled(true);
    m_running = false;
    if (m_afterRun)
        std::exchange(m_afterRun, nullptr)();
}

void frmMacroEdit::whenIdle(std::function<void()> work)
{
    if (!m_running) {
        work();
        return;
    }
    m_g.shared.MacroStopFlag = true;
    m_afterRun = std::move(work);
}

void frmMacroEdit::cmdClear_Click()
{
    m_txtEdit[1]->SetText(QString());
    m_txtEdit[1]->setFocus();
}

void frmMacroEdit::lstCom_DblClick()
{
    const QListWidgetItem *row = m_lstCom->currentItem();
    QsciEditor &program = *m_txtEdit[0];
    if (row && !IsCommandListHeader(row->text())) {
        const EditorRange sel = program.GetSel(false);
        program.SetSel(EditorRange{sel.endLine, sel.endColumn, sel.endLine, sel.endColumn});
        program.SetSelText(row->text());
    }
    program.setFocus();
}

void frmMacroEdit::chkWatch_Click()
{
    const bool watch = m_chkWatch->isChecked();
    m_labcom->setText(watch ? QStringLiteral("Watch") : QStringLiteral("Commands"));
    m_lstWatch->setVisible(watch);
    m_lstCom->setVisible(!watch);
    if (watch)
        m_host->setWatchList(Macro::WatchListLines(Macro::TheMacroSession().run, Macro::TheMacroSession().keep));
}

// "Terminal" is a Windows font; where it is missing the system's fixed-pitch font stands in.
void frmMacroEdit::chkTerminal9_Click()
{
    QsciEditor &program = *m_txtEdit[0];
    const EditorControl::AppearanceBatch batch({&program});
    if (!m_chkTerminal9->isChecked()) {
        program.SetFontName(QStringLiteral("Courier New"));
        program.SetFontSize(9.75);
        return;
    }
    program.SetTerminalFont();
}

void frmMacroEdit::chkSpace_Click()
{
    m_txtEdit[0]->SetDisplayWhitespace(m_chkSpace->isChecked());
    m_txtEdit[0]->setFocus();
}

void frmMacroEdit::OpenContextHelp()
{
    const QString word = m_txtEdit[0]->CurrentWord().toLower();
    m_main.startHelp(word.isEmpty() ? QStringList() : QStringList{QStringLiteral("!quarlind basic\\") + word});
}

// Esc stops a running test from any control of the window; F1 asks for help on the program's word.
bool frmMacroEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress)
            m_g.shared.MacroStopFlag = true;
        event->accept();
        return true;
    }
    if (key == Qt::Key_F1 && event->type() == QEvent::KeyPress && widget == m_txtEdit[0]) {
        OpenContextHelp();
        return true;
    }
    return false;
}

// A close during a test run waits for its end, so the run's output editor outlives it.
void frmMacroEdit::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        whenIdle([this] { close(); });
        return;
    }
    m_main.showMainWindow();
    m_main.macroHost().currentDocument().setCurrentFile(m_savedFolder, m_savedFileName);
    event->accept();
}
