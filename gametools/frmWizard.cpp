// frmWizard: the pages, their tips, the page steps and Finish.
#include "frmWizard.h"

#include "FolderTree.h"
#include "GamePlaces.h"
#include "MessageCatalogue.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Plain text is forced because a label otherwise guesses the format, and a text with angle
// brackets could be taken for rich text.
QLabel *plainLabel(const QString &text, QWidget *parent, bool wrap = true)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

// Stores the new box through the reference and returns it too, so a page can make it and add it to
// its layout in one line.
QCheckBox *checkBox(QCheckBox *&box, const char *name, const QString &caption, QWidget *parent)
{
    box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

struct TipRow {
    // The control is found by its object name. A name changed in one of the create methods must be
    // changed in the table below as well, or that control loses its tip.
    const char *control, *title, *text;  // " / " in the text is a line break
};

// Titles and texts are plain Latin-1 text. AddTip escapes them, so markup written here would be
// shown as it stands.
const TipRow Tips[] = {
    {"txtGameName", "Your Games Full Title", "The full name of your game. This long name is displayed / on the title screen and in the level select screen"},
    {"txtGameShortName", "Its Short Name", "This is used for the folder name and levelinfo referencing. / Try to keep it short and meaningful."},
    {"txtAuthor", "Your Name", "That's you that is...."},
    {"Drive1", "Drive", "Choose a drive"},
    {"Dir1", "Folder", "Choose a folder. For quick results create this folder in: Rock'n'Diamonds\\Levels"},
    {"txtPath", "Folder To Make", "This folder will be created and used by your game."},
    {"chkGFXADDDUMP", "Include Default Graphics", "Will dump all the element info from the RNDs.exe and / place it here.  All dumps are commented out by default."},
    {"chkADDPCXEXAMPLE", "Include PCX Example", "A small image called example.pcx is made in the graphics / folder. The data for custom element 1 is also added. / If you have included the default level 1 (last page) then / you will see this element in action."},
    {"chkdumpSFX", "Include Default Sound", "Will dump all the sound info from the RNDs.exe and place it here. / All dumps are commented out by default."},
    {"chkSfXExample", "Include WAV Example", "A small sound file called example.wav is made in the sounds / folder. The data for custom element 1 is also added. / If you have included the default level 1 (last page) then / you will hear this element when it bounces."},
    {"chkMusDump", "Include Default Music", "Will dump all the music info from the RNDs.exe and place it here. / All dumps are commented out by default."},
    {"chkMusExample", "Include MOD Example", "A small tune called example.mod is made in the music folder. / The data for level 1 is also added.  Level 1 will now use this music."},
    {"chk1exam", "Include Example Level", "Makes a small level. If you included the examples from the previous / pages, then you will see them in this level."},
    {"chk1helptxt", "Include Helptext", "Makes a default helptext.conf.  This file is used for describing elements in the info screen."},
    {"chk1helpanim", "Include Helpanim", "Makes a default helpanim.conf.  This file is used for animating the elements in the info screen."},
    {"chk1editorsetup", "Include Editorsetup", "Makes a default editorsetup.conf.  This file is used for rearranging and  / adding elements to the RNDs editor palette."},
    {"chk1readme", "Include A Readme", "The text in this file is seen in the info screen."},
    {"cmdDone", "Make Your Game!", "Lets Go!"},
};

// One entry per paragraph; createNamesPage joins them with an empty line between.
const char *const IntroParagraphs[] = {
    "Making an empty RnDs game with its folders and confs files can be a bit of a chore.   You normally have to  make a game folder in the RnDs levels folder,  then make folders for graphics,sounds and music. In each of these you need a conf file, and in each conf file you need a unique name,  which is used by the main levelinfo.conf.",
    "As you can see, it's easy to make a mistake at this point, and I very rarely make a new game structure without making some kind of error!",
    "This wizard will do all the hard work for you! Just fill in the details and you'll have a ready to edit game in seconds! ",
    "Hover the mouse over each control to get more detailed information.",
};

// " / " of the explanation texts is a line break.
QString withBreaks(const char *text)
{
    // The spaces around the slash are part of the mark and go with it: "one / two" becomes two
    // lines, while "and/or" is left alone.
    return QString::fromLatin1(text).replace(QStringLiteral(" / "), QStringLiteral("\n"));
}

// The game's levels folder when the user can write it, else the user folder's, with the reason.
WizardModel proposedFolder(const ProgramPaths &paths, const GameFolders &game)
{
    QString why;
    const QString folder = GamePlaces::LevelsFolderForNew(paths, game, &why);
    return WizardModel(folder, why);
}

}

// The model is built in the initialiser list because createControls already reads the tick states
// from it. The paths and the message box are kept by reference and must outlive the wizard, while
// the game folders are used only here.
frmWizard::frmWizard(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, DumpRunner runDump,
                     QWidget *parent)
    : QDialog(parent), m_paths(paths), m_box(box), m_runDump(std::move(runDump)), m_model(proposedFolder(paths, game))
{
    createControls();
    Form_Load();
}

// Works in three stages: the pages, the links from each control to the model, and the window's own
// signals. The links need the pointers that the page methods fill in, so the pages must come
// first.
void frmWizard::createControls()
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Game Structure Wizard"));
    auto *layout = new QVBoxLayout(this);
    m_page = new QTabWidget(this);
    m_page->setObjectName(QStringLiteral("page"));
    // The order of the tabs is a rule, not just looks. showModel and page_Click use the tab index
    // as the model's page number, from 0 for Names to 6 for Extras.
    m_page->addTab(createNamesPage(), QStringLiteral("Names"));
    m_page->addTab(createFolderPage(), QStringLiteral("Folder"));
    {
        // Built in place, because createTextPage always adds two tick boxes and this page has
        // none.
        auto *page = new QWidget(m_page);
        auto *box = new QVBoxLayout(page);
        box->addWidget(plainLabel(QStringLiteral("Levelinfo.conf"), page));
        box->addWidget(plainLabel(withBreaks("This is the levelinfo.conf file.    / As well as general settings for your game, this file is a sort of index for your graphics,sound and music conf files. The short name you selected is used as a key.   You may hand edit this text, but be careful!"), page));
        m_txtLevelinfoPrev = new QPlainTextEdit(page);
        m_txtLevelinfoPrev->setObjectName(QStringLiteral("txtLevelinfoPrev"));
        box->addWidget(m_txtLevelinfoPrev, 1);
        m_page->addTab(page, QStringLiteral("Levelinfo"));
    }
    m_page->addTab(createTextPage(QStringLiteral("Graphicinfo.conf"),
                                  withBreaks("This is the graphicsinfo.conf file.  / You may add all the default elements which will be dumped by the RnDs exe. You may also add a small example, just to see if its all working :-)"),
                                  m_txtExampleGFX, "txtExampleGFX", m_chkGFXADDDUMP, "chkGFXADDDUMP",
                                  QStringLiteral("Include all the default element data"), m_chkADDPCXEXAMPLE,
                                  "chkADDPCXEXAMPLE", QStringLiteral("Add a small PCX that is used by Custom 1")),
                   QStringLiteral("Graphics"));
    m_page->addTab(createTextPage(QStringLiteral("Soundsinfo.conf"),
                                  withBreaks("This is the soundsinfo.conf file. / Like the graphics you can include the default sounds and an example WAV for custom element 1"),
                                  m_txtexampleSFX, "txtexampleSFX", m_chkdumpSFX, "chkdumpSFX",
                                  QStringLiteral("Include all the default sounds"), m_chkSfXExample, "chkSfXExample",
                                  QStringLiteral("Add a small WAV that is used by Custom 1")),
                   QStringLiteral("Sounds"));
    m_page->addTab(createTextPage(QStringLiteral("Musicinfo.conf"),
                                  withBreaks("This is the musicinfo.conf file. / Like the sounds you can include the default tunes and an example MOD tune for Level 1"),
                                  m_txtExampleMus, "txtExampleMus", m_chkMusDump, "chkMusDump",
                                  QStringLiteral("Include all the default music"), m_chkMusExample, "chkMusExample",
                                  QStringLiteral("Add a small MOD that is used by Level 1")),
                   QStringLiteral("Music"));
    m_page->addTab(createExtrasPage(), QStringLiteral("Extras"));
    layout->addWidget(m_page, 1);

    auto *buttons = new QHBoxLayout;
    m_cmdBack = new QPushButton(QStringLiteral(" Back"), this);
    m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
    m_cmdNext = new QPushButton(QStringLiteral("Next"), this);
    m_cmdNext->setObjectName(QStringLiteral("cmdNext"));
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    for (QPushButton *button : {m_cmdBack, m_cmdNext, m_cmdCancel}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a name
        // field would then press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QPlainTextEdit *box : {m_txtLevelinfoPrev, m_txtExampleGFX, m_txtexampleSFX, m_txtExampleMus}) {
        box->setFont(fixed);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves on to the next control instead of putting a tab character into the conf text.
        box->setTabChangesFocus(true);
    }
    resize(720, 520);

    const std::pair<QLineEdit *, void (WizardModel::*)(const QString &)> names[] = {
        {m_txtGameName, &WizardModel::setLongName},
        {m_txtGameShortName, &WizardModel::setShortName},
        {m_txtAuthor, &WizardModel::setAuthor},
    };
    // The setter is captured as a new variable, since a structured binding cannot be captured by
    // its plain name before C++20. Text set while showModel is at work is not sent back to the
    // model.
    for (const auto &[box, store] : names)
        connect(box, &QLineEdit::textChanged, this, [this, store = store](const QString &text) {
            if (!m_showing)
                (m_model.*store)(text);
        });
    // Each preview is paired with the model field it edits, and showModel has the same pairs for
    // the way back. A new preview has to be added to both.
    const std::pair<QPlainTextEdit *, QString WizardModel::*> previews[] = {
        {m_txtLevelinfoPrev, &WizardModel::levelinfoText},
        {m_txtExampleGFX, &WizardModel::graphicsText},
        {m_txtexampleSFX, &WizardModel::soundsText},
        {m_txtExampleMus, &WizardModel::musicText},
    };
    for (const auto &[box, field] : previews)
        connect(box, &QPlainTextEdit::textChanged, this, [this, box = box, field = field] {
            // Without this check, the text that showModel puts into a box would come back to the
            // model as an edit by hand.
            if (!m_showing)
                m_model.editText(field, box->toPlainText());
        });
    // Each example tick rebuilds its own page's text only; the page-6 ticks change no text, so a hand
    // edit of another page survives.
    struct Tick {
        QCheckBox *box;
        bool WizardTicks::*tick;
        // Null for a tick that changes no preview text. The handler then only stores the tick.
        void (WizardModel::*refresh)();
    };
    const Tick ticks[] = {
        {m_chkGFXADDDUMP, &WizardTicks::gfxDump, &WizardModel::refreshGraphics},
        {m_chkADDPCXEXAMPLE, &WizardTicks::pcxExample, &WizardModel::refreshGraphics},
        {m_chkdumpSFX, &WizardTicks::sfxDump, &WizardModel::refreshSounds},
        {m_chkSfXExample, &WizardTicks::wavExample, &WizardModel::refreshSounds},
        {m_chkMusDump, &WizardTicks::musDump, &WizardModel::refreshMusic},
        {m_chkMusExample, &WizardTicks::modExample, &WizardModel::refreshMusic},
        {m_chk1exam, &WizardTicks::exampleLevel, nullptr},
        {m_chk1helptxt, &WizardTicks::helpText, nullptr},
        {m_chk1helpanim, &WizardTicks::helpAnim, nullptr},
        {m_chk1editorsetup, &WizardTicks::editorSetup, nullptr},
        {m_chk1readme, &WizardTicks::readme, nullptr},
    };
    for (const Tick &t : ticks) {
        // Set before the signal is connected, so taking over the model's starting state does not
        // rebuild any text.
        t.box->setChecked(m_model.ticks.*t.tick);
        // The row is captured by value because the table is local and is gone when createControls
        // returns.
        connect(t.box, &QCheckBox::toggled, this, [this, t](bool on) {
            // Stored before the refresh, so the rebuilt text can take the new state into account.
            // showModel then brings that text to the screen.
            m_model.ticks.*t.tick = on;
            if (t.refresh) {
                (m_model.*t.refresh)();
                showModel();
            }
        });
    }

    // Connected only after the tabs and the drive list are filled. Adding the first tab and the
    // first drive both change the current entry, and the handlers would otherwise run on a
    // half-built window.
    connect(m_page, &QTabWidget::currentChanged, this, &frmWizard::page_Click);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmWizard::cmdNext_Click);
    connect(m_cmdBack, &QPushButton::clicked, this, &frmWizard::cmdBack_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmWizard::cmdCancel_Click);
    connect(m_cmdDone, &QPushButton::clicked, this, &frmWizard::cmdDone_Click);
    connect(m_Drive1, &QComboBox::currentTextChanged, this, &frmWizard::Drive1_Change);
    connect(m_Dir1, &FolderTree::Change, this, &frmWizard::Dir1_Change);
}

// Puts the introduction above the three name fields.
QWidget *frmWizard::createNamesPage()
{
    auto *page = new QWidget(m_page);
    auto *box = new QVBoxLayout(page);
    QStringList paragraphs;
    for (const char *paragraph : IntroParagraphs)
        paragraphs.append(QString::fromLatin1(paragraph));
    box->addWidget(plainLabel(paragraphs.join(QStringLiteral("\n\n")), page));
    // Holds the address of each member pointer, so the loop can create the field and store it in
    // the class. The first name of a pair is the object name used by the tips, the second the
    // visible label.
    const std::pair<QLineEdit **, std::pair<const char *, const char *>> fields[] = {
        {&m_txtGameName, {"txtGameName", "Your Games Full Title"}},
        {&m_txtGameShortName, {"txtGameShortName", "Its Short Name"}},
        {&m_txtAuthor, {"txtAuthor", "Your Name"}},
    };
    for (const auto &[field, names] : fields) {
        box->addWidget(plainLabel(QLatin1String(names.second), page));
        *field = new QLineEdit(page);
        (*field)->setObjectName(QLatin1String(names.first));
        box->addWidget(*field);
    }
    box->addStretch(1);
    return page;
}

// Offers three ways to the same folder: the drive list, the tree and the typed path. All of them
// pass through the model, and showModel then writes the resulting path to the field.
QWidget *frmWizard::createFolderPage()
{
    auto *frame = new QGroupBox(QStringLiteral("Where To Make Your Game"), m_page);
    auto *box = new QVBoxLayout(frame);
    box->addWidget(plainLabel(withBreaks("Choose where to construct the game folders. / You can create it anywhere, but it's best to make it in the main RnDs levels folder for instant results."), frame));
    m_Drive1 = new QComboBox(frame);
    m_Drive1->setObjectName(QStringLiteral("Drive1"));
    // The list is not connected yet, so filling it does not run Drive1_Change.
    m_Drive1->addItems(DriveRoots());
    box->addWidget(m_Drive1);
    m_Dir1 = new FolderTree(frame);
    m_Dir1->setObjectName(QStringLiteral("Dir1"));
    // The game's user folder is a place of its own, and its hidden folder can be opened like any other.
    const QString userFolder = GamePlaces::UserFolder(m_paths);
    m_Dir1->setPlaces({{QStringLiteral("Game's user folder"), userFolder}});
    // Only a last folder name that begins with a dot needs this. A path ending in ".example" makes
    // that one name visible, and a name without the dot changes nothing.
    if (const QString name = QDir(userFolder).dirName(); name.startsWith(u'.'))
        m_Dir1->setShownHidden({name});
    box->addWidget(m_Dir1, 1);
    // Starts empty. Form_Load fills it from the model's note and hides it when there is none.
    m_lblWhere = plainLabel(QString(), frame);
    m_lblWhere->setObjectName(QStringLiteral("lblWhere"));
    box->addWidget(m_lblWhere);
    m_txtPath = new QLineEdit(frame);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    connect(m_txtPath, &QLineEdit::editingFinished, this, [this] {
        // The signal comes on Enter and again when the field loses the focus. An unchanged text is
        // dropped, so the same path is not handled twice.
        if (m_showing || m_txtPath->text() == m_model.txtPath)
            return;
        m_model.setTypedPath(m_txtPath->text());
        // The tree can follow only to a folder that exists. A typed path may name one that is
        // still to be made, and the tree then stays where it is.
        if (QFileInfo(m_model.TargetFolder).isDir())
            m_Dir1->setPath(m_model.TargetFolder, DriveFor(m_model.TargetFolder, DriveRoots()));
        showModel();
    });
    box->addWidget(m_txtPath);
    return frame;
}

// Serves the graphics, sounds and music pages, which differ only in their texts and names. The
// three controls are handed back through the pointer references, so the caller's members are valid
// as soon as this returns.
QWidget *frmWizard::createTextPage(const QString &title, const QString &explanation, QPlainTextEdit *&text,
                                   const char *textName, QCheckBox *&dump, const char *dumpName,
                                   const QString &dumpCaption, QCheckBox *&example, const char *exampleName,
                                   const QString &exampleCaption)
{
    auto *page = new QWidget(m_page);
    auto *box = new QVBoxLayout(page);
    box->addWidget(plainLabel(title, page));
    box->addWidget(plainLabel(explanation, page));
    text = new QPlainTextEdit(page);
    text->setObjectName(QLatin1String(textName));
    // Only the text box has a stretch factor, so it takes the extra height when the window grows.
    box->addWidget(text, 1);
    box->addWidget(checkBox(dump, dumpName, dumpCaption, page));
    box->addWidget(checkBox(example, exampleName, exampleCaption, page));
    return page;
}

// The last page. The Finished button sits here and not in the row below the tabs, so it can be
// clicked only once this page is shown.
QWidget *frmWizard::createExtrasPage()
{
    auto *frame = new QGroupBox(QStringLiteral("Extra Files"), m_page);
    auto *box = new QVBoxLayout(frame);
    box->addWidget(plainLabel(QStringLiteral("Some extra files that you may want."), frame));
    box->addWidget(checkBox(m_chk1exam, "chk1exam", QStringLiteral("Include example level"), frame));
    box->addWidget(checkBox(m_chk1helptxt, "chk1helptxt", QStringLiteral("Include helptext.conf"), frame));
    box->addWidget(checkBox(m_chk1helpanim, "chk1helpanim", QStringLiteral("Include helpanim.conf"), frame));
    box->addWidget(checkBox(m_chk1editorsetup, "chk1editorsetup", QStringLiteral("Include editorsetup.conf"), frame));
    box->addWidget(checkBox(m_chk1readme, "chk1readme", QStringLiteral("Include readme.txt"), frame));
    box->addStretch(1);
    m_cmdDone = new QPushButton(QStringLiteral("Finished"), frame);
    m_cmdDone->setObjectName(QStringLiteral("cmdDone"));
    // Keeps Enter from starting the run by way of the dialog's default button.
    m_cmdDone->setAutoDefault(false);
    box->addWidget(m_cmdDone, 0, Qt::AlignRight);
    return frame;
}

// The search goes through all the pages, hidden ones included, but finds only controls that exist,
// so it must run after createControls.
void frmWizard::SetPageTips()
{
    for (const TipRow &row : Tips)
        AddTip(findChild<QWidget *>(QLatin1String(row.control)), QLatin1String(row.title), QLatin1String(row.text));
}

// A rich-text tip: the title in bold over the text.
void frmWizard::AddTip(QWidget *control, const QString &title, const QString &text)
{
    // A table row whose name matches no control is passed over.
    if (!control)
        return;
    // The text is escaped first and the line breaks put in afterwards; the other way round, the
    // break tags would be escaped too and shown as text. Both parts are filled in by one call, so
    // a percent sign with a number in the title is not taken for a place to fill.
    control->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(),
                                                              text.toHtmlEscaped().replace(QStringLiteral(" / "), QStringLiteral("<br>"))));
}

// Sets the tips, the first page and the starting folder. WizardReady stays false until the end, so
// a change signal from the tree meanwhile does not replace the model's proposed folder.
void frmWizard::Form_Load()
{
    WizardReady = false;
    SetPageTips();
    m_page->setCurrentIndex(0);
    // Hidden when empty, so the page shows no gap for a note that says nothing.
    m_lblWhere->setText(m_model.FolderNote);
    m_lblWhere->setVisible(!m_model.FolderNote.isEmpty());
    // The user folder's levels folder may not be there yet: Finish makes it, and the tree shows the
    // nearest folder that is.
    QString shown = m_model.TargetFolder;
    // The note is there only when the proposal fell back to the user folder. A missing levels
    // folder of the game itself is therefore not searched upwards and leads to message 23.
    const bool userLevels = !m_model.FolderNote.isEmpty();
    // Each round cuts the closing slash, takes the parent and adds the slash again. If only "/u/"
    // exists, "/u/g/levels/" becomes "/u/g/" and then "/u/". Only the copy is shortened, so the
    // model keeps the folder that Finish has to make.
    while (userLevels && !shown.isEmpty() && !modFSO::FolderExists(shown) && shown != QLatin1String("/"))
        shown = QFileInfo(shown.chopped(1)).path() + u'/';
    if (modFSO::FolderExists(shown)) {
        const QString drive = DriveFor(shown, DriveRoots());
        // Otherwise the new drive would run Drive1_Change and send the tree to the drive's root.
        m_Drive1->blockSignals(true);
        m_Drive1->setCurrentText(drive);
        m_Drive1->blockSignals(false);
        m_Dir1->setPath(shown, drive);
    } else {
        // The wizard still opens after this message, and another folder can be chosen.
        ShowMessage(m_box, 23);
    }
    showModel();
    // Typing starts at once in the first name.
    m_txtGameName->setFocus();
    // From here on a folder chosen in the tree counts as the user's choice.
    WizardReady = true;
}

bool frmWizard::event(QEvent *event)
{
    // F1 opens no help here: the main window's shortcut does not see it either.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // Accepting this event tells Qt to deliver the key as an ordinary key press instead of
        // looking for a shortcut. keyPressEvent then takes it.
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

// The second half of the F1 handling. All other keys go to the base class, which among other
// things turns Escape into reject.
void frmWizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A close during a run is noted and put off, because cmdDone_Click is still at work further up the
// call stack and uses this window when the run returns.
void frmWizard::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and Cancel arrive here without a close event, so the same guard is needed a second time.
void frmWizard::reject()
{
    if (m_running) {
        m_closeRequested = true;
        return;
    }
    QDialog::reject();
}

void frmWizard::Drive1_Change()
{
    const QString drive = m_Drive1->currentText();
    // The list entries are themselves root folders, so one text serves as both the folder and the
    // drive.
    m_Dir1->setPath(drive, drive);
}

void frmWizard::Dir1_Change()
{
    // Changes during Form_Load come from the program and not from the user. An empty path means
    // there is no folder to take over.
    if (!WizardReady || m_Dir1->path().isEmpty())
        return;
    m_model.setFolder(m_Dir1->path());
    showModel();
}

// Only turns the tab. The tab's signal leads to page_Click, so Next, Back and a click on a tab all
// pass the same check by the model.
void frmWizard::cmdNext_Click()
{
    m_page->setCurrentIndex(m_model.page() + 1);
}

// No lower limit is tested here, because showModel disables the button whenever the model allows
// no step back.
void frmWizard::cmdBack_Click()
{
    m_page->setCurrentIndex(m_model.page() - 1);
}

void frmWizard::cmdCancel_Click()
{
    reject();
}

// The tab has already changed when this runs, and the model then decides whether it may stay. If
// the model keeps its old page, showModel turns the tab back.
void frmWizard::page_Click(int shown)
{
    // Ends the loop between the tab and the model: a turn made by showModel signals again and is
    // dropped here.
    if (m_showing || shown == m_model.page())
        return;
    const WizardMessage message = m_model.showPage(shown);
    showModel();
    // Shown last, so the message stands over the page that the user is really left on.
    showMessage(message);
}

// Copies the model to the controls, the one direction in which the screen is brought up to date.
// The flag is up for the whole copy, so handlers set off by it do not write back. The name fields
// are not copied, since their text comes only from typing.
void frmWizard::showModel()
{
    m_showing = true;
    m_page->setCurrentIndex(m_model.page());
    const std::pair<QPlainTextEdit *, const QString *> previews[] = {
        {m_txtLevelinfoPrev, &m_model.levelinfoText},
        {m_txtExampleGFX, &m_model.graphicsText},
        {m_txtexampleSFX, &m_model.soundsText},
        {m_txtExampleMus, &m_model.musicText},
    };
    // A box is rewritten only if its text differs, because setting the text puts the cursor back
    // to the start and clears the undo steps.
    for (const auto &[box, text] : previews)
        if (box->toPlainText() != *text)
            box->setPlainText(*text);
    m_txtPath->setText(m_model.txtPath);
    // The run takes precedence over the page, so neither button works while the game folders are
    // being made.
    m_cmdNext->setEnabled(!m_running && m_model.nextEnabled());
    m_cmdBack->setEnabled(!m_running && m_model.backEnabled());
    m_showing = false;
}

// The rules' numbers are 109, 110, 111, 149, 150 and 152; 0 shows nothing.
void frmWizard::showMessage(const WizardMessage &message)
{
    const int number = message.number;
    if (number)
        ShowMessage(m_box, number, message.a, message.b);
}

// Disabling the tabs also disables every control on them. Back and Next are left to showModel,
// since they depend on the page as well, and the flag must be set before that call because it is
// read there.
void frmWizard::setRunning(bool running)
{
    m_running = running;
    for (QWidget *control : std::initializer_list<QWidget *>{m_page, m_cmdDone, m_cmdCancel})
        control->setEnabled(!running);
    showModel();
}

// Checks the entries, makes the game structure, reports, and then decides whether the window
// closes.
void frmWizard::cmdDone_Click()
{
    if (m_running)
        return;
    // Asked before anything is made. Number 0 means there is no objection, and any other number is
    // shown and leaves the window open for corrections.
    const WizardMessage check = m_model.finishCheck();
    if (check.number) {
        showMessage(check);
        return;
    }
    // The game's runs let window events in: nothing may start a second run or close the window meanwhile.
    setRunning(true);
    // A copy: the runner remembers a game that would not start, and the next Finish may find it fixed.
    const GameStructureReport report = MakeGameStructure(PlanOf(m_model), DumpRunner(m_runDump));
    // Lifted before the closing message and the decision below, because reject would only note the
    // request while the flag is set.
    setRunning(false);
    showMessage(ClosingMessage(report, m_model.GameShortName));
    // Success closes the window in any case. After a failure it closes only if the user asked for
    // that during the run, and otherwise it stays open with all entries for another try.
    if (report.ok())
        accept();
    else if (m_closeRequested)
        reject();
    // Cleared so that a request from this run cannot close the window after a later one.
    m_closeRequested = false;
}
