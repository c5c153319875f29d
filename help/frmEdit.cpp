// The help page editor: work copy, section buttons, Format, links, New Text and saving into Help.zip.
#include "frmEdit.h"

#include "AppPaths.h"
#include "HelpArchive.h"
#include "HelpPage.h"
#include "HelpMessages.h"
#include "Module1.h"
#include "frmHelpNew.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Same order as the buttons of Command6.
const char *const SectionHeaders[] = {"{Title}", "{Useage}", "{Body}", "{Example}", "{Picture}", "{Link}", "{Colour}"};
// One entry longer than SectionHeaders: the last button, index 7, inserts no header and is handled
// separately in Command6_Click.
const char *const ButtonCaptions[] = {"Title", "Usage", "Body", "Example", "Picture", "Link", "Colour", "Format"};

const char *const HelpPanelText =
    "{Colour}\nOne of these...\nwhite\nblue\ngreen\nred\npurple\n\n"
    "{Title}\nEither a single line of text or..\n$Self ,for it's filename\n\n"
    "{Usage} \nA custom multiline usage type or..\n$element , for default element usage\n"
    "$action , for default action usage\n$command , for default command usage\n"
    "There's no $special, because it's used by many commands and is too varible\n\n"
    "{Body}\nThe standard text of the help, multiline.\n\n"
    "{Example}\nExample text using a fixed font and a nice box. Multiline.\n"
    "Any @ character found in the example text will be converted to a SuperTab(tm)\n"
    "At the end of an example you can put $number$number to set the start select and select length. \n"
    "This is used for highlighting example text. IE:\n$3$10\n"
    "Will start selecting the example text at char 3, and highlight 10 chars.\n\n"
    "{Picture}\nThe picture's path inside the archive, e.g. \"images\\mypicture.gif\"\n"
    "A ^ in front of the file name centres the image, e.g. \"images\\^mypicture.gif\"\n\n"
    "{Links}\nThe full path of a page, e.g. \"r&d commands\\graphics info\\elements\\balloon\"\n"
    "For speed you can click items in the tree to add them to the list. (only in edit mode)";

// The body boxes of a page are this wide inside; Format breaks lines to fit them.
constexpr int WrapWidth = 499;

// An archive path typed by the user: "\" or "/" between folders, never leaving the archive's root.
QString entryFromAnswer(QString answer)
{
    // Leading, doubled and trailing separators vanish with the empty parts, so "\images\\new"
    // gives "images/new". A part "." or ".." rejects the whole answer with "", which
    // Command2_Click treats like a cancelled prompt. The result is also appended to the work
    // area's path, so it has to stay relative.
    answer.replace(u'\\', u'/');
    const QStringList parts = answer.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts)
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return QString();
    return parts.join(u'/');
}

}

frmEdit::frmEdit(frmHelpNew &viewer, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_viewer(viewer), m_state(viewer.state())
{
    setObjectName(QStringLiteral("frmEdit"));
    // Qt deletes the editor once it has closed, so it must be created with new and not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls come first, because loading the page, fitting the window and starting the timer
    // below all use them.
    createControls();

    m_viewer.SetBrowsing(false);
    const int selected = m_viewer.SelectedIndex();
    m_editKey = selected >= 0 ? m_viewer.tree().node(selected).key : QString();
    setWindowTitle(m_editKey.isEmpty() ? QStringLiteral("Help Editor") : m_editKey);
    const QString temp = PrivateTempFolder();
    // Without a temporary folder m_workArea stays empty, which keeps the editor from reading a
    // page here and from saving one in Command3_Click.
    if (!temp.isEmpty())
        m_workArea = temp + QStringLiteral("edit/");
    if (!m_editKey.isEmpty() && !m_workArea.isEmpty()) {
        m_workPath = m_editKey;
        m_fileName = Module1::GetFileName(m_workPath);
        QByteArray bytes;
        // The work copy repeats the entry's folders below the work area, so these must exist
        // before the file is written.
        if (HelpArchive::ReadEntry(m_state.HelpZipPath, m_editKey, bytes) == HelpArchive::Fetch::Ok
            && QDir().mkpath(QFileInfo(WorkCopy()).path()))
            FileIO::WriteFileAtomically(WorkCopy(), bytes);
        LoadPageFile(WorkCopy());
    }

    // The viewer goes to the top left corner, the editor to the bottom right one.
    resize(sizeHint().width(), 520);
    m_viewer.move(0, 0);
    if (const QScreen *screen = m_viewer.screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + area.width() - width(), area.y() + area.height() - height());
    }
    fitOnScreen();
    // The timer fires when the event loop next runs, so the text box gets the focus after the
    // constructor is done.
    Timer1->start();
}

frmEdit::~frmEdit() = default;

void frmEdit::createControls()
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (int i = 0; i < 8; ++i) {
        auto *button = new QPushButton(QLatin1String(ButtonCaptions[i]), this);
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setObjectName(QStringLiteral("Command6_%1").arg(i));
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
        Command6.append(button);
        buttons->addWidget(button);
    }
    hur = new QPushButton(QStringLiteral("?"), this);
    hur->setObjectName(QStringLiteral("hur"));
    hur->setFixedWidth(28);
    connect(hur, &QPushButton::clicked, this, &frmEdit::hur_Click);
    buttons->addWidget(hur);

    txt = new QTextEdit(this);
    // Pasted text loses its formatting, so the whole text stays in the one font that
    // formatParagraphs measures with.
    txt->setAcceptRichText(false);
    txt->setObjectName(QStringLiteral("txt"));
    QFont font = txt->font();
    font.setPixelSize(11);
    txt->setFont(font);
    // The text wraps where the page's body boxes do.
    txt->setLineWrapMode(QTextEdit::FixedPixelWidth);
    txt->setLineWrapColumnOrWidth(WrapWidth);
    // Room for the wrapped text, the document margin of 4 on both sides, the scroll bar and the
    // frame; with less, full lines would be cut off at the side. The 4 must agree with the margin
    // set below.
    txt->setMinimumWidth(WrapWidth + 2 * 4 + txt->verticalScrollBar()->sizeHint().width() + 2 * txt->frameWidth());
    txt->document()->setDocumentMargin(4);

    txtEDHelp = new QPlainTextEdit(QLatin1String(HelpPanelText), this);
    txtEDHelp->setObjectName(QStringLiteral("txtEDHelp"));
    txtEDHelp->setReadOnly(true);
    QPalette palette = txtEDHelp->palette();
    palette.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtEDHelp->setPalette(palette);
    txtEDHelp->hide();

    auto *texts = new QHBoxLayout;
    texts->addWidget(txt);
    texts->addWidget(txtEDHelp);

    Command3 = new QPushButton(QStringLiteral("Save"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command1 = new QPushButton(QStringLiteral("Save+Quit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("New Text"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command3, &QPushButton::clicked, this, &frmEdit::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &frmEdit::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEdit::Command2_Click);
    auto *commands = new QHBoxLayout;
    commands->addWidget(Command3);
    commands->addWidget(Command1);
    commands->addStretch();
    commands->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(texts, 1);
    layout->addLayout(commands);

    // Ctrl+S saves; Ctrl+Shift+S does not.
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &frmEdit::Command3_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(0);
    connect(Timer1, &QTimer::timeout, this, &frmEdit::Timer1_Timer);
}

QString frmEdit::WorkCopy() const
{
    // m_workArea ends in "/" and m_workPath is an archive path with "/" separators, so the copy
    // lies in the same folders as the entry in the archive.
    return m_workArea + m_workPath;
}

void frmEdit::Timer1_Timer()
{
    Timer1->stop();
    txt->setFocus();
}

void frmEdit::LoadPageFile(const QString &path)
{
    QByteArray bytes;
    // Cleared before reading, so a file that cannot be read leaves an empty box and not the
    // previous page's text.
    txt->clear();
    if (!FileIO::ReadWholeFile(path, bytes).ok)
        return;
    // Remembered for SavePageFile, which writes the page back in the encoding it came in.
    m_encoding = FileIO::DetectEncoding(bytes);
    QString text;
    for (const QString &line : HelpPage::SplitLines(FileIO::DecodeText(bytes, m_encoding)))
        text += line + u'\n';
    txt->setPlainText(text);
}

// The page is stored with Windows line ends and one line end after its last line.
bool frmEdit::SavePageFile(const QString &path)
{
    QString text = txt->toPlainText();
    if (!text.endsWith(u'\n'))
        text += u'\n';
    // The text box separates lines with a bare line feed, so the replacement does not double a
    // carriage return.
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    bool lossless = true;
    QByteArray bytes = FileIO::EncodeText(text, m_encoding, &lossless);
    // A character that the page's encoding lacks moves the page to UTF-8. m_encoding changes as
    // well, so later saves stay with UTF-8 even when that character is gone again. A new page, for
    // example, starts as Windows-1252 and changes with its first Greek letter.
    if (!lossless) {
        m_encoding = FileIO::TextEncoding::Utf8;
        bytes = FileIO::EncodeText(text, m_encoding);
    }
    // A page from New Text may name a folder that the work area does not have yet.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    return FileIO::WriteFileAtomically(path, bytes).ok;
}

void frmEdit::Command3_Click()
{
    // These are empty when the editor was opened without a selected page or without a temporary
    // folder.
    if (m_editKey.isEmpty() || m_fileName.isEmpty() || m_workArea.isEmpty())
        return;
    // Saving takes two steps, the work copy and then the archive entry made from it. When the
    // first fails the archive is not touched; either failure ends in the same message with its own
    // reason.
    Result stored;
    if (!SavePageFile(WorkCopy()))
        stored = {false, QStringLiteral("The work copy could not be written: %1").arg(WorkCopy())};
    else
        stored = HelpArchive::StoreFile(m_state.HelpZipPath, m_workPath, WorkCopy(), m_workArea);
    if (!stored.ok)
        HelpMessages::Show(this, HelpMessages::Icon::Critical, HelpMessages::ErrorTitle,
                           QStringLiteral("The page could not be saved into Help.zip:\n") + stored.reason);
    txt->setFocus();
}

void frmEdit::Command1_Click()
{
    Command3_Click();
    close();
}

void frmEdit::Command2_Click()
{
    // Offers the current page's folder as the start of the answer: "intro/welcome.txt" gives
    // "intro\". For a page in the root lastIndexOf gives -1, so the prompt starts empty.
    // entryFromAnswer turns the separators back.
    QString folder = m_workPath.left(m_workPath.lastIndexOf(u'/') + 1);
    folder.replace(u'/', u'\\');
    bool ok = false;
    const QString answer = HelpMessages::Ask(this, HelpMessages::NewPagePrompt, HelpMessages::NewPageTitle, folder, &ok);
    if (!ok || answer.trimmed().isEmpty())
        return;
    QString entry = entryFromAnswer(answer.trimmed());
    if (entry.isEmpty())
        return;
    // The tree takes an entry as a page by this ending, so "new" becomes "new.txt", while
    // "NEW.TXT" stays as typed.
    if (!entry.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        entry += QStringLiteral(".txt");
    // An existing page is replaced only when the user says so, and under its own spelling, so that it
    // is the page that goes and no second entry beside it.
    if (const int existing = m_viewer.tree().IndexOfKey(entry); existing >= 0) {
        entry = m_viewer.tree().node(existing).key;
        QString shown = entry;
        shown.replace(u'/', u'\\');
        if (HelpMessages::ShowCatalogueMessage(this, 136, shown) != QLatin1String("Replace"))
            return;
    }
    // The editor moves to the new page after the last question, so a cancelled prompt leaves the
    // current page in place. From here WorkCopy names the new file, and the save below stores the
    // template under the new entry.
    m_workPath = entry;
    m_fileName = Module1::GetFileName(entry);
    m_encoding = FileIO::TextEncoding::Windows1252;
    txt->setPlainText(Module1::NewPageTemplate());
    Command3_Click();

    // The viewer lists the archive again and selects the new page.
    m_viewer.tmrDirRefresh_Timer();
    m_state.PendingTopic = entry;
    m_viewer.tmrCLICK2_Timer();
    // Node indexes follow the order of the listing, so one taken before the refresh could point to
    // another page. closeEvent selects this node when the editor closes.
    m_state.EditNodeIndex = m_viewer.SelectedIndex();
    txt->setFocus();
}

void frmEdit::Command6_Click(int index)
{
    txt->setFocus();
    // The range check protects the look-up in SectionHeaders, which has no entry for 7.
    if (index < 0 || index > 7)
        return;
    if (index == 7) {
        formatParagraphs();
        return;
    }
    // As Home, Enter, Up, paste and Enter would: the header on a new line above the caret's line, then
    // an empty line that takes the caret. The clipboard keeps the header.
    const QString header = QLatin1String(SectionHeaders[index]);
    QGuiApplication::clipboard()->setText(header);
    QTextCursor cursor = txt->textCursor();
    // With the caret in a line "abc" the header and two line breaks go in before it, giving
    // "{Title}", an empty line and "abc". The cursor then stands at "abc", and one block back is
    // the empty line.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertText(header + QStringLiteral("\n\n"));
    cursor.movePosition(QTextCursor::PreviousBlock);
    // textCursor returns a copy, so the visible caret moves when that copy is handed back.
    txt->setTextCursor(cursor);
}

// Format: the selection becomes one line, then every line from there down to the next empty one is
// broken into hard lines where the page's body boxes would wrap it.
void frmEdit::formatParagraphs()
{
    QTextCursor cursor = txt->textCursor();
    // Groups all edits down to endEditBlock, including those made through the second cursor, into
    // a single undo step.
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        QString joined = cursor.selectedText();
        // selectedText marks line breaks with Unicode separators and not with "\n", so these are
        // what must become blanks.
        joined.replace(QChar::ParagraphSeparator, u' ');
        joined.replace(QChar::LineSeparator, u' ');
        // Taken before the insertion, which leaves the cursor behind the new text. Going back to
        // the start makes the loop begin with the block that holds the joined line.
        const int start = cursor.selectionStart();
        cursor.insertText(joined);
        cursor.setPosition(start);
    }
    // The same font that the box shows, so the measured widths match what is seen on screen.
    const QFontMetrics metrics(txt->font());
    const auto width = [&metrics](const QString &s) { return metrics.horizontalAdvance(s); };
    QTextBlock block = cursor.block();
    // Ends at the first empty line or the end of the text. The guard stops the loop after 1001
    // blocks at the latest.
    for (int guard = 0; guard < 1001 && block.isValid() && !block.text().trimmed().isEmpty(); ++guard) {
        const QStringList lines = Module1::BreakIntoLines(block.text(), width, WrapWidth);
        QTextCursor line(block);
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Replaces the selected block with one or more new blocks and leaves the cursor in the
        // last of them. The next block is therefore the original following line, and the pieces
        // just made are not broken again.
        line.insertText(lines.join(u'\n'));
        block = line.block().next();
    }
    cursor.endEditBlock();
}

void frmEdit::AppendLinkToEditor(const QString &path)
{
    // The text is replaced as a whole, which puts the caret back at the start and clears the undo
    // history.
    txt->setPlainText(Module1::AppendLinkToText(txt->toPlainText(), path));
}

void frmEdit::hur_Click()
{
    txtEDHelp->setVisible(!txtEDHelp->isVisible());
    // Showing or hiding the panel changes the width the window asks for, so size and position are
    // worked out again.
    fitOnScreen();
}

void frmEdit::fitOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : m_viewer.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is known once the window is shown; before, a title bar and borders are allowed for.
    // A window's position is its frame's.
    const QRect outer = frameGeometry(), inner = geometry();
    const QMargins frame = isVisible() ? QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                                  outer.right() - inner.right(), outer.bottom() - inner.bottom())
                                       : QMargins(4, 30, 4, 4);
    // isVisibleTo also answers before the window itself is shown, when isVisible would be false
    // for every control. With the panel open the window takes its full wanted width; without it,
    // the width can shrink but not grow.
    const int wantedWidth = txtEDHelp->isVisibleTo(this) ? sizeHint().width() : qMin(width(), sizeHint().width());
    // On an area 1024 wide with borders of 4 and 4, a wanted width of 1100 becomes 1016. The
    // minimum width comes last and wins over the screen. The height is reduced when it does not
    // fit and is never raised.
    const QSize size(qMax(minimumSizeHint().width(), qMin(wantedWidth, area.width() - frame.left() - frame.right())),
                     qMin(height(), area.height() - frame.top() - frame.bottom()));
    resize(size);
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    // QRect's right and bottom are the last pixels inside, hence the 1. On an area from 0 to 1023
    // a window 800 wide may start at 224 at most. The inner qMax keeps the upper bound from
    // falling below the lower one when the window is larger than the screen, which then pins it to
    // the left or top edge.
    move(qBound(area.left(), x(), qMax(area.left(), area.right() + 1 - outerWidth)),
         qBound(area.top(), y(), qMax(area.top(), area.bottom() + 1 - outerHeight)));
}

// Closing removes the work area (it lies inside the private temporary folder, nothing else is touched)
// and returns the viewer to browsing, showing the edited page again.
void frmEdit::closeEvent(QCloseEvent *event)
{
    // A close event can arrive more than once; the flag lets the clean-up and the return to
    // browsing run a single time.
    if (!m_closed) {
        m_closed = true;
        // The test for an empty path matters: QDir of an empty path is the current folder, and
        // every text starts with an empty prefix, so the second test alone would not stop the
        // removal there.
        if (!m_workArea.isEmpty() && m_workArea.startsWith(PrivateTempFolder()))
            QDir(m_workArea).removeRecursively();
        m_viewer.SetBrowsing(true);
        if (const QScreen *screen = m_viewer.screen()) {
            const QRect area = screen->availableGeometry();
            m_viewer.move(area.x() + (area.width() - m_viewer.frameGeometry().width()) / 2,
                          area.y() + (area.height() - m_viewer.frameGeometry().height()) / 2);
        }
        m_viewer.SelectIndex(m_state.EditNodeIndex);
        m_viewer.tmrCLICK->start();
    }
    QWidget::closeEvent(event);
}
