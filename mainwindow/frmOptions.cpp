// The Options window's frame: its two tabs and every control, created in code under their given
// names, the loading of the settings, the window's keys and closing.
#include "frmOptions.h"

#include "ClassicSheetHook.h"
#include "ColourReference.h"
#include "QsciEditor.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "frmmain_events.h"
#include "WindowFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Frame captions of the syntax classes, in the order of SyntaxClass.
const char *const classCaptions[SyntaxClassCount] = {"Elements", "Actions", "Graphic Commands", "Special", "Comments",
                                                     "Delimiters", "Line Number", "Normal Text", "Numbers"};

// Names a member of a control array: "cmblApply" with 1 gives "cmblApply_1".
QString indexed(const char *name, int index)
{
    return QLatin1String(name) + u'_' + QString::number(index);
}

QCheckBox *checkBox(const QString &caption, const QString &name, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter in a box presses no button.
    b->setAutoDefault(false);
    return b;
}

// The ten lines of the example, each key padded to 40 characters and followed by its value.
QString exampleText()
{
    // leftJustified pads but does not cut. "yamyam.moving.left.anim_mode:" has 29 characters and
    // gets 11 spaces; a key of 40 or more would run straight into its value.
    const auto entry = [](const char *key, const char *value) {
        return QString::fromLatin1(key).leftJustified(40) + QLatin1String(value) + u'\n';
    };
    return QStringLiteral("#----- Commented Text --------\n\n") + entry("yamyam.moving.left:", "NewYamyam.pcx")
           + entry("yamyam.moving.left.xpos:", "12") + entry("yamyam.moving.left.ypos:", "3")
           + entry("yamyam.moving.left.anim_mode:", "pingpong2") + u'\n'
           + entry("Font.text_1.PREVIEW:", "My_Font.pcx") + entry("global.num_toons:", "9")
           + entry("toon_1:", "Toon1.pcx");
}

}

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    // Without this a child widget does not paint its palette's Window colour, and setColour would
    // change nothing on screen.
    setAutoFillBackground(true);
    setFixedSize(36, 20);
    setCursor(Qt::PointingHandCursor);
    // Gives m_colour and the palette a matching value before any settings are loaded.
    setColour(0);
}

// The number is kept as it was given, and only the palette gets the converted colour, so the
// stored reference never has to be worked back from a QColor.
void ColourSwatch::setColour(int reference)
{
    m_colour = reference;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColourFromReference(reference));
    setPalette(p);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed, even if the pointer has left it. The
    // rectangle test lets the user drag off the swatch to call the click off, and a swatch without
    // a handler ignores it.
    if (MouseUp && rect().contains(event->position().toPoint()))
        MouseUp();
}

frmOptions::frmOptions(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, frmmain &main,
                       QWidget *parent)
    : QDialog(parent), m_paths(paths), m_box(box), m_game(game), m_main(main)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Quarlind - Options"));
    setModal(true);
    createControls();
    // Installed on the application, so eventFilter sees events of other windows too and has to
    // pick out its own. It follows createControls because the filter compares against the controls
    // made there, and Form_Load then fills them.
    qApp->installEventFilter(this);
    Form_Load();
}

// Taken out while the dialog's members still exist, so events sent as the controls are destroyed
// no longer reach this class's eventFilter.
frmOptions::~frmOptions()
{
    qApp->removeEventFilter(this);
}

void frmOptions::createControls()
{
    m_SSTab = new QTabWidget(this);
    m_SSTab->setObjectName(QStringLiteral("SSTab"));
    // The number passed here is the tab's place and becomes the suffix of its Apply and Close
    // buttons, so it must follow the order of the addTab calls.
    m_SSTab->addTab(scrollingPage(createGeneralPage(), 0), QStringLiteral("General Options"));
    m_SSTab->addTab(scrollingPage(createColoursPage(), 1), QStringLiteral("Colours"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab);
}

// A tab's controls scroll on a screen too small for them; its Apply and Close stay in sight below.
QWidget *frmOptions::scrollingPage(QWidget *controls, int index)
{
    // Made without a parent: the layout gives it the controls and buttons as children, and addTab
    // then hands the page itself to the tab widget.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(WindowFit::Scrolling(controls), 1);
    layout->addWidget(createButtonRow(index));
    return page;
}

// Apply and Close of one tab.
QWidget *frmOptions::createButtonRow(int index)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    m_cmblApply[index] = button(QStringLiteral("Apply"), indexed("cmblApply", index), row);
    m_cmdCancel[index] = button(QStringLiteral("Close"), indexed("cmdCancel", index), row);
    layout->addWidget(m_cmblApply[index]);
    layout->addWidget(m_cmdCancel[index]);
    // The index is captured by value, since the parameter is gone by the time a button is clicked.
    connect(m_cmblApply[index], &QPushButton::clicked, this, [this, index] { cmblApply_Click(index); });
    connect(m_cmdCancel[index], &QPushButton::clicked, this, [this, index] { cmdCancel_Click(index); });
    return row;
}

// Builds the controls empty; Form_Load fills them through showGeneralOptions once both pages
// exist. The grid has three columns, with the wide groups spanning several of them.
QWidget *frmOptions::createGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab_page0"));
    auto *grid = new QGridLayout(page);

    auto *misc = new QGroupBox(QStringLiteral("Misc"), page);
    auto *miscLayout = new QGridLayout(misc);
    // A caption's place is the index of its check box in m_chkOther, so moving one here changes
    // which option that caption stands for. New captions need the array size and the loop's 12
    // changed as well.
    static const char *const others[12] = {"Save Current Window Position", "Assosiate .CONF files",
                                           "Always Open In Levels Folder", "Assosiate .LEVEL files",
                                           "Backup When Save", "Quick Close Edit\\Preview",
                                           "Disable Sound In Fast Launch", "Menu Icons (Needs restart)",
                                           "Gradient Menus", "SafeSystem BASIC",
                                           "Underline What The Game Won't Read",
                                           "Reload Files Changed By Other Programs"};
    for (int i = 0; i < 12; ++i) {
        m_chkOther[i] = checkBox(QLatin1String(others[i]), indexed("chkOther", i), misc);
        // Two to a row: box 5 lands in row 2, column 1.
        miscLayout->addWidget(m_chkOther[i], i / 2, i % 2);
    }
    grid->addWidget(misc, 0, 0, 1, 2);

    auto *limits = new QGroupBox(QStringLiteral("Limits"), page);
    auto *limitsLayout = new QGridLayout(limits);
    // The bounds of ClampNumberBox: maximum length, minimum, maximum.
    struct LimitRow {
        const char *name, *label;
        // A pointer to member lets the static table name the field to fill without belonging to
        // one particular dialog.
        QLineEdit *frmOptions::*box;
        int maxLength, minimum, maximum;
    };
    static const LimitRow limitRows[6] = {
        {"txtMarginSize", "Spacer Width", &frmOptions::m_txtMarginSize, 3, 10, 200},
        {"txtUndoLimit", "Undo Max", &frmOptions::m_txtUndoLimit, 4, -1, 9999},
        {"txtFindMax", "Saved Find", &frmOptions::m_txtFindMax, 2, 3, 50},
        {"txtReplaceMax", "Saved Replace", &frmOptions::m_txtReplaceMax, 2, 3, 50},
        {"txtProjectMax", "Projects Max", &frmOptions::m_txtProjectMax, 2, 3, 50},
        {"txtRecentMax", "Recent Files", &frmOptions::m_txtRecentMax, 3, 10, 200},
    };
    for (int i = 0; i < 6; ++i) {
        const LimitRow &row = limitRows[i];
        QLineEdit *box = lineEdit(row.name, limits);
        box->setFixedWidth(60);
        // Stores the box in the member the row names, such as m_txtUndoLimit, while the next line
        // puts the same box with its bounds into m_numberBoxes. eventFilter goes through that list
        // when a box loses the focus; the bounds do not restrict the typing itself.
        this->*row.box = box;
        m_numberBoxes[i] = {box, row.maxLength, row.minimum, row.maximum};
        // Each row holds two pairs of label and box: entry 3 goes to row 1, its label in column 2
        // and its box in column 3.
        limitsLayout->addWidget(new QLabel(QLatin1String(row.label), limits), i / 2, (i % 2) * 2);
        limitsLayout->addWidget(box, i / 2, (i % 2) * 2 + 1);
    }
    grid->addWidget(limits, 0, 2);

    auto *path = new QGroupBox(QStringLiteral("Rocks'n'Diamonds Path"), page);
    auto *pathLayout = new QHBoxLayout(path);
    m_txtRndPath = lineEdit("txtRndPath", path);
    m_cmdGetRnDPath = button(QStringLiteral("..."), QStringLiteral("cmdGetRnDPath"), path);
    m_cmdGetRnDPath->setFixedWidth(32);
    m_cmdGameSheet = button(QStringLiteral("Draw Previews From Game"), QStringLiteral("cmdGameSheet"), path);
    m_cmdGameSheet->setToolTip(QStringLiteral("Draws the level previews' tiles (previews/gfx_classic.gif) from the "
                                              "game's own classic artwork; a sheet of your own is kept."));
    // Enabled only if the main window has a hook when the page is built. The click looks the hook
    // up again and tests it, so no pointer is held in between.
    m_cmdGameSheet->setEnabled(ClassicSheetHook::of(m_main) != nullptr);
    pathLayout->addWidget(m_txtRndPath);
    pathLayout->addWidget(m_cmdGetRnDPath);
    pathLayout->addWidget(m_cmdGameSheet);
    connect(m_cmdGetRnDPath, &QPushButton::clicked, this, [this] { cmdGetRnDPath_Click(); });
    connect(m_cmdGameSheet, &QPushButton::clicked, this, [this] {
        if (const ClassicSheetHook *hook = ClassicSheetHook::of(m_main))
            hook->run(true);
    });
    grid->addWidget(path, 1, 0, 1, 3);

    auto *comment = new QGroupBox(QStringLiteral("Goto Comment"), page);
    auto *commentLayout = new QGridLayout(comment);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_txtline = lineEdit("txtline", comment);
    m_txtSearch = lineEdit("txtSearch", comment);
    for (QLineEdit *box : {m_txtline, m_txtSearch}) {
        box->setFont(fixed);
        box->setFixedWidth(40);
    }
    m_chkSortComList = checkBox(QStringLiteral("Sort Comment List"), QStringLiteral("chkSortComList"), comment);
    commentLayout->addWidget(new QLabel(QStringLiteral("Line"), comment), 0, 0);
    commentLayout->addWidget(m_txtline, 0, 1);
    commentLayout->addWidget(new QLabel(QStringLiteral("Search"), comment), 1, 0);
    commentLayout->addWidget(m_txtSearch, 1, 1);
    commentLayout->addWidget(m_chkSortComList, 2, 0, 1, 3);
    // The empty third column takes the spare width, which keeps the 40 pixel boxes next to their
    // labels.
    commentLayout->setColumnStretch(2, 1);
    grid->addWidget(comment, 2, 0);

    auto *autoComp = new QGroupBox(QStringLiteral("Auto Complete"), page);
    auto *autoCompLayout = new QVBoxLayout(autoComp);
    // The same order as the first four syntax classes in classCaptions.
    static const char *const autoCaptions[4] = {"Elements", "Actions", "Graphic commands", "Special"};
    for (int i = 0; i < 4; ++i) {
        m_chkAutoComp[i] = checkBox(QLatin1String(autoCaptions[i]), indexed("chkAutoComp", i), autoComp);
        autoCompLayout->addWidget(m_chkAutoComp[i]);
    }
    grid->addWidget(autoComp, 2, 1);

    auto *nags = new QGroupBox(QStringLiteral("Nag Messages"), page);
    auto *nagLayout = new QVBoxLayout(nags);
    // As with chkOther, the order fixes which chkNag index each caption belongs to.
    static const char *const nagCaptions[5] = {"Document Changed", "Save Messages", "Image Errors", "Text Errors",
                                               "File Errors"};
    for (int i = 0; i < 5; ++i) {
        m_chkNag[i] = checkBox(QLatin1String(nagCaptions[i]), indexed("chkNag", i), nags);
        nagLayout->addWidget(m_chkNag[i]);
    }
    grid->addWidget(nags, 2, 2);

    auto *quick = new QGroupBox(QStringLiteral("Quick Element Template"), page);
    auto *quickLayout = new QGridLayout(quick);
    static const char *const quickCaptions[10] = {"Xpos", "Ypos", "Frames", "Delay", "Anim_mode",
                                                  "Start_frame", "Name", "Global_sync", "Offset", "Editor info"};
    for (int i = 0; i < 10; ++i) {
        m_chkQuickEle[i] = checkBox(QLatin1String(quickCaptions[i]), indexed("chkQuickEle", i), quick);
        // Five to a row: box 7 lands in row 1, column 2.
        quickLayout->addWidget(m_chkQuickEle[i], i / 5, i % 5);
    }
    grid->addWidget(quick, 3, 0, 1, 3);

    // The empty row below the groups takes the spare height, so they stay together at the top.
    grid->setRowStretch(4, 1);
    return page;
}

// The text-colour and background swatches of frame i.
void frmOptions::createSwatches(int index, QWidget *frame)
{
    // Frames 0 to 8 are the syntax classes, 9 is the window, 10 the media lists and 11 the
    // selected line, so both swatch arrays need twelve entries. The swatches get a parent here but
    // no place; the caller adds them to its layout.
    m_picFontColour[index] = new ColourSwatch(frame);
    m_picFontColour[index]->setObjectName(indexed("picFontColour", index));
    m_picFontColour[index]->setToolTip(QStringLiteral("Text colour"));
    m_picFontColour[index]->MouseUp = [this, index] { picFontColour_MouseUp(index); };
    m_picBackColour[index] = new ColourSwatch(frame);
    m_picBackColour[index]->setObjectName(indexed("picBackColour", index));
    m_picBackColour[index]->setToolTip(QStringLiteral("Background colour"));
    m_picBackColour[index]->MouseUp = [this, index] { picBackColour_MouseUp(index); };
}

// Frames 0 to 8 come from a loop and 9 to 11 are built by hand around the same createSwatches.
// Colours and styles are not set here but by showColours in Form_Load.
QWidget *frmOptions::createColoursPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab_page1"));
    auto *grid = new QGridLayout(page);

    m_txtExample = new QsciEditor(TheEditorGlobals(), page);
    m_txtExample->setObjectName(QStringLiteral("txtExample"));
    m_txtExample->SetFontName(QStringLiteral("Courier New"));
    // The example is for looking at: the editor's own pop-up menu never opens here.
    m_txtExample->setContextMenuPolicy(Qt::PreventContextMenu);
    m_txtExample->setMinimumSize(560, 240);
    // Line numbers on, so that the "Line Number" colours show too.
    m_txtExample->SetLineNumbering(true);

    auto *classes = new QWidget(page);
    auto *classesLayout = new QGridLayout(classes);
    classesLayout->setContentsMargins(0, 0, 0, 0);
    // Frame i belongs to syntax class i, three to a row: "Normal Text" is class 7 and lands in row
    // 2, column 1.
    for (int i = 0; i < SyntaxClassCount; ++i) {
        auto *frame = new QGroupBox(QLatin1String(classCaptions[i]), classes);
        frame->setObjectName(indexed("Frame", i));
        auto *row = new QHBoxLayout(frame);
        m_Check1[i] = checkBox(QStringLiteral("Bold"), indexed("Check1", i), frame);
        m_Check2[i] = checkBox(QStringLiteral("Italic"), indexed("Check2", i), frame);
        // clicked comes from the user alone. toggled would also fire when code sets the boxes to
        // show loaded settings, and would run the handlers then.
        connect(m_Check1[i], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
        connect(m_Check2[i], &QCheckBox::clicked, this, [this, i] { Check2_Click(i); });
        createSwatches(i, frame);
        row->addWidget(m_picFontColour[i]);
        row->addWidget(m_picBackColour[i]);
        row->addWidget(m_Check1[i]);
        row->addWidget(m_Check2[i]);
        classesLayout->addWidget(frame, i / 3, i % 3);
    }
    grid->addWidget(classes, 0, 0, 1, 2);

    auto *window = new QGroupBox(QStringLiteral("Window"), page);
    window->setObjectName(QStringLiteral("Frame_9"));
    auto *windowLayout = new QHBoxLayout(window);
    m_cmdFont = button(QStringLiteral("Font"), QStringLiteral("cmdFont"), window);
    connect(m_cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    createSwatches(9, window);
    m_picFontColour[9]->setToolTip(QStringLiteral("Window colour"));
    // This frame has one colour. The second swatch is hidden but still made, so index 9 of
    // m_picBackColour points to a widget like its neighbours.
    m_picBackColour[9]->hide();
    windowLayout->addWidget(m_picFontColour[9]);
    windowLayout->addWidget(m_picBackColour[9]);
    windowLayout->addWidget(m_cmdFont);
    windowLayout->addStretch();

    auto *selected = new QGroupBox(QStringLiteral("Selected Line Colour"), page);
    selected->setObjectName(QStringLiteral("Frame_11"));
    auto *selectedLayout = new QHBoxLayout(selected);
    // The selected line uses one swatch as well: index 11 has a hidden background swatch, as index
    // 9 has.
    createSwatches(11, selected);
    m_picFontColour[11]->setToolTip(QStringLiteral("Selected line colour"));
    m_picBackColour[11]->hide();
    selectedLayout->addWidget(m_picFontColour[11]);
    selectedLayout->addWidget(m_picBackColour[11]);
    selectedLayout->addStretch();

    auto *lists = new QGroupBox(QStringLiteral("Media Lists"), page);
    lists->setObjectName(QStringLiteral("Frame_10"));
    auto *listsLayout = new QGridLayout(lists);
    m_Command1 = button(QStringLiteral("Font"), QStringLiteral("Command1"), lists);
    m_Command2 = button(QStringLiteral("Copy Main Style"), QStringLiteral("Command2"), lists);
    m_Command2->setToolTip(QStringLiteral("Sets the style of the Media List to the Text style"));
    connect(m_Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    m_txtExample2 = new QPlainTextEdit(QStringLiteral("RocksDoor.pcx\nRocksElements.pcx"), lists);
    m_txtExample2->setObjectName(QStringLiteral("txtExample2"));
    m_txtExample2->setReadOnly(true);
    m_txtExample2->setFixedHeight(60);
    // Unlike 9 and 11, frame 10 shows both swatches and keeps the tooltips createSwatches gave
    // them.
    createSwatches(10, lists);
    auto *swatches = new QHBoxLayout;
    swatches->addWidget(m_picFontColour[10]);
    swatches->addWidget(m_picBackColour[10]);
    swatches->addWidget(m_Command1);
    swatches->addWidget(m_Command2);
    swatches->addStretch();
    listsLayout->addLayout(swatches, 0, 0);
    listsLayout->addWidget(m_txtExample2, 1, 0);

    auto *styles = new QGroupBox(QStringLiteral("Styles"), page);
    auto *stylesLayout = new QHBoxLayout(styles);
    m_cmbStyle = new QComboBox(styles);
    m_cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    m_cmbStyle->addItems(ColourPresetNames());
    m_cmbStyle->setPlaceholderText(QStringLiteral("User"));
    // Adding items to an empty combo box selects the first one. Going back to -1 leaves no preset
    // chosen, and the box shows its placeholder "User".
    m_cmbStyle->setCurrentIndex(-1);
    // activated reports a choice by the user, also of the entry already selected, and stays quiet
    // when code changes the index.
    connect(m_cmbStyle, &QComboBox::activated, this, [this](int index) { cmbStyle_Click(index); });
    m_Command3 = button(QStringLiteral("make tmp"), QStringLiteral("Command3"), styles);
    connect(m_Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    stylesLayout->addWidget(m_cmbStyle, 1);
    stylesLayout->addWidget(m_Command3);

    m_Text3 = new QPlainTextEdit(page);
    m_Text3->setObjectName(QStringLiteral("Text3"));
    m_Text3->setMinimumHeight(140);
    m_Text3->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A hidden widget takes no room in the layout, so the side column closes up over it.
    m_Text3->hide();

    auto *side = new QVBoxLayout;
    auto *single = new QHBoxLayout;
    single->addWidget(window);
    single->addWidget(selected);
    side->addLayout(single);
    side->addWidget(lists);
    side->addWidget(styles);
    side->addWidget(m_Text3);
    side->addStretch();
    grid->addWidget(m_txtExample, 1, 0);
    grid->addLayout(side, 1, 1);
    // Column 0 and row 1 take what the window has to spare, and where they meet lies the example
    // editor.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    return page;
}

void frmOptions::Form_Load()
{
    m_txtExample->SetLanguage(QStringLiteral("GFX"));
    m_colours = LoadColourSettings(m_paths);
    showColours();
    m_txtExample->AppendText(exampleText());
    // The first "yamyam" line, so that the selected-line colour shows.
    m_txtExample->SetHighlightedLine(2);
    showGeneralOptions(m_main.storedGeneralOptions());
}

// True means the key is used up: eventFilter then stops it before the focused control gets it.
// That holds for F1 with or without modifiers, as shift is not looked at.
bool frmOptions::Form_KeyDown(int keyCode, int shift)
{
    return keyCode == ClassicKey::F1;
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Every event passes here first (an application filter): the window sees keys before the focused
    // control, and the boxes' loss of focus.
    auto *widget = qobject_cast<QWidget *>(watched);
    // The window test lets keys for other windows pass, such as a dialog opened from this one. The
    // filter also sees the press on its way through the native window object, which is no QWidget
    // and so passes too.
    if (event->type() == QEvent::KeyPress && widget && widget->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = ClassicKeyCode(key->key());
        // A code of 0 is not offered to Form_KeyDown; such a key goes on to the focused control.
        if (code != 0 && Form_KeyDown(code, ShiftMask(key->modifiers())))
            return true;
    }
    // Focus is also lost when the user switches to another window, so the boxes are put in order
    // then too, not only on moving to the next control. The event is not used up, and the box
    // still receives it afterwards.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_txtline)
            txtline_LostFocus();
        else if (watched == m_txtSearch)
            txtSearch_LostFocus();
        // At most one entry matches, since each number box is in the list once.
        for (const NumberBox &number : m_numberBoxes)
            if (watched == number.box)
                ClampNumberBox(number);
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::cmdCancel_Click(int index)
{
    // Both tabs' Close buttons end here, whatever the index. Nothing is saved or taken back at
    // this point; reject() only closes the dialog and lets exec() return.
    reject();
}

void InstallOptionsCommand(frmmain &window)
{
    // The window is captured by reference and must outlive the handler. A new dialog is built for
    // each command, so it shows the settings as they are at that moment.
    window.setCommandHandler(Cmd::mnuOptions, [&window] {
        frmOptions options(window.paths(), window.messageBox(), window.game(), window, &window);
        // Called after the constructor has made the controls and before exec() shows the window.
        WindowFit::FitToScreen(&options, &window);
        options.exec();
    });
}
