// The QScintilla side of the editor control: positions in characters over Scintilla's UTF-8 bytes, the
// undo history, the colour and style items on the lexer's styles, events and the completion list.
#include "QsciEditor.h"

#include "ColourReference.h"
#include "ConfLexer.h"
#include "EditorDialogs.h"

#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSet>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

// Scintilla's loader, as its documentation gives it (Debian ships no header of it): a document made
// by an editor, filled from any one thread, then shown by an editor in place of its own. Under
// Scintilla's own name, since the objects are Scintilla's.
class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char *data, ptrdiff_t length) = 0;
    virtual void *ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace {

constexpr int HighlightMarker = 0;
// A loaded text's buffer is made with room for what is typed into it after: Scintilla makes a buffer
// for a whole text to the brim, and grows it at one of the first keys, copying the whole text and
// its styles there (a tenth of a second and more in a file of a million lines). The room is a long
// session's typing, and costs each open document twice its size in memory (text and styles).
constexpr qint64 TypingRoom = 64 * 1024;
constexpr char CodeListSeparator = '\x1f';

// A scroll bar that repaints for a new value only where its handle was painted and is now. In a
// long text a page moves the handle by less than a pixel, and the whole bar, painted over each of its
// parents' backgrounds, cost a quarter of a page down. Reaching or leaving an end (which may grey an
// arrow) and every other change repaint it whole.
class HandleScrollBar : public QScrollBar {
public:
    explicit HandleScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}

protected:
    void sliderChange(SliderChange change) override
    {
        if (change != SliderValueChange || !m_painted || atEnd() != m_painted->atEnd) {
            QScrollBar::sliderChange(change);
            return;
        }
        const QRect handle = handleRect();
        if (handle != m_painted->handle)
            update(handle.united(m_painted->handle).adjusted(-HandleMargin, -HandleMargin, HandleMargin, HandleMargin));
    }
    void paintEvent(QPaintEvent *event) override
    {
        m_painted = Painted{handleRect(), atEnd()};
        QScrollBar::paintEvent(event);
    }

private:
    // Styles draw the handle's edge a pixel or two beyond its rectangle.
    static constexpr int HandleMargin = 3;
    struct Painted {
        QRect handle;
        bool atEnd;
    };

    QRect handleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    }
    bool atEnd() const { return value() == minimum() || value() == maximum(); }

    std::optional<Painted> m_painted;
};

// Colour, background and font-style items of each lexer style; same order as SyntaxStyle.
struct StyleItems {
    int colour, back, fontStyle;
};
constexpr StyleItems styleItems[SyntaxStyleCount] = {
    {4, 5, 0}, {6, 7, 1}, {8, 9, 2}, {10, 11, 3}, {14, 15, 5}, {20, 21, 8}, {22, 23, 9}, {24, 25, 10}};
constexpr StyleItems lineNumberItems{26, 27, 11};
constexpr int WindowColourItem = 0;
constexpr int HighlightedLineItem = 30;
// The selected text and its background, as a macro's colour word sets them.
constexpr int SelectionColourItem = 16;
constexpr int SelectionBackItem = 17;

// The change reports the editor needs come before each change, with its place and size only. The
// reports after a change are what QScintilla turns into events for assistive tools, counting the
// characters from the start of the file each time (a key at the end of a long file walks all of
// it): they are asked for only while an assistive client listens.
constexpr long QuietChangeReports = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
constexpr long SpokenChangeReports = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;

// The settings Scintilla keeps with a document rather than with the editor that shows it.
struct DocumentSetting {
    int get, set;
};
constexpr DocumentSetting documentSettings[] = {
    {QsciScintillaBase::SCI_GETCODEPAGE, QsciScintillaBase::SCI_SETCODEPAGE},
    {QsciScintillaBase::SCI_GETLEXER, QsciScintillaBase::SCI_SETLEXER},
    {QsciScintillaBase::SCI_GETTABWIDTH, QsciScintillaBase::SCI_SETTABWIDTH},
    {QsciScintillaBase::SCI_GETINDENT, QsciScintillaBase::SCI_SETINDENT},
    {QsciScintillaBase::SCI_GETUSETABS, QsciScintillaBase::SCI_SETUSETABS},
    {QsciScintillaBase::SCI_GETTABINDENTS, QsciScintillaBase::SCI_SETTABINDENTS},
    {QsciScintillaBase::SCI_GETBACKSPACEUNINDENTS, QsciScintillaBase::SCI_SETBACKSPACEUNINDENTS},
    {QsciScintillaBase::SCI_GETLINEENDTYPESALLOWED, QsciScintillaBase::SCI_SETLINEENDTYPESALLOWED},
    {QsciScintillaBase::SCI_GETREADONLY, QsciScintillaBase::SCI_SETREADONLY},
};

class LoadedDocument : public PreparedDocument {
public:
    explicit LoadedDocument(ILoader *loader) : m_loader(loader) {}
    ~LoadedDocument() override
    {
        if (m_loader)
            m_loader->Release();
    }
    bool append(QByteArrayView utf8) override
    {
        return m_loader->AddData(utf8.data(), static_cast<ptrdiff_t>(utf8.size())) == 0;
    }
    // The document, with the loader's reference to it.
    void *take()
    {
        void *document = m_loader->ConvertToDocument();
        m_loader = nullptr;
        return document;
    }

private:
    ILoader *m_loader;
};

}

// Which change reports each editor asks for, and what stands for an editor to the accessibility
// layer: with no assistive client, a plain editable-text object, since QScintilla's own one counts
// the characters before the caret at every caret move. When a client comes or goes, the editors
// switch reports, and the objects made for the other case go so that the right kind is made anew.
class AssistiveClients : public QAccessible::ActivationObserver {
public:
    static void Watch(QsciEditor *editor)
    {
        AssistiveClients &self = instance();
        self.m_editors.insert(editor);
        editor->fitChangeReports(self.m_active);
    }
    static void Forget(QsciEditor *editor) { instance().m_editors.remove(editor); }

    void accessibilityActiveChanged(bool active) override
    {
        m_active = active;
        for (QsciEditor *editor : std::as_const(m_editors)) {
            editor->fitChangeReports(active);
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(editor);
            if (shown && (shown->textInterface() != nullptr) != active)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(shown));
        }
    }

private:
    static AssistiveClients &instance()
    {
        // Made after QScintilla installed its factory (with the first editor): factories are asked
        // newest first.
        static AssistiveClients clients;
        return clients;
    }
    AssistiveClients()
    {
        QAccessible::installFactory(&plainEditor);
        QAccessible::installActivationObserver(this);
    }

    static QAccessibleInterface *plainEditor(const QString &, QObject *object)
    {
        if (instance().m_active)
            return nullptr;
        auto *editor = qobject_cast<QsciEditor *>(object);
        return editor ? new QAccessibleWidget(editor, QAccessible::EditableText) : nullptr;
    }

    QSet<QsciEditor *> m_editors;
    bool m_active = QAccessible::isActive();
};

QsciEditor::QsciEditor(EditorGlobals &globals, QWidget *parent)
    : QsciScintilla(parent), EditorControl(globals), m_lexer(new ConfLexer(this))
{
    setUtf8(true);
    setEolMode(EolUnix);
    setIndentationsUseTabs(true);
    setLexer(m_lexer);
    replaceVerticalScrollBar(new HandleScrollBar(Qt::Vertical));
    replaceHorizontalScrollBar(new HandleScrollBar(Qt::Horizontal));
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setMarginType(0, NumberMargin);
    SendScintilla(SCI_MARKERDEFINE, HighlightMarker, SC_MARK_BACKGROUND);
    AssistiveClients::Watch(this);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int, int) {
                if (!(type & (QuietChangeReports | SpokenChangeReports)))
                    return;
                // Either kind tells the change's place and size; only the reports after an insertion
                // carry its bytes. One kind is asked for at a time.
                if (type & (SC_MOD_BEFOREINSERT | SC_MOD_INSERTTEXT))
                    noteTextEdit(position, 0, length, type & SC_MOD_INSERTTEXT ? text : nullptr);
                else
                    noteTextEdit(position, length, 0, nullptr);
                noteChange(position);
            });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        updateLineNumberWidth();
        noteSelectionChanged();
    });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { noteSavePointChanged(); });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { noteSavePointChanged(); });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int ch) {
        if (!SendScintilla(SCI_AUTOCACTIVE))
            return;
        CodeListCharTyped(QChar(char16_t(ch)));
        const int selected = CurrentCodeList().SelectedItem();
        if (selected > 0)
            SendScintilla(SCI_AUTOCSELECT, 0UL, CurrentCodeList().ItemText(selected).toUtf8().constData());
    });
    connect(this, qOverload<const char *, int>(&QsciScintillaBase::SCN_AUTOCSELECTION), this,
            [this](const char *selection, int) { onCodeListSelection(selection); });
    connect(this, &QsciScintilla::linesChanged, this, [this] { updateLineNumberWidth(); });
    releaseMenuShortcuts();
    appearanceChanged();
}

QsciEditor::~QsciEditor()
{
    AssistiveClients::Forget(this);
}

void QsciEditor::fitChangeReports(bool listened)
{
    fillTextInsertion();
    SendScintilla(SCI_SETMODEVENTMASK, listened ? SpokenChangeReports : QuietChangeReports);
}

// Scintilla reports a change before it happens (quiet) or after it (spoken): either is a change of
// the text from the line of its position.
void QsciEditor::noteChange(long position)
{
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    m_changedFromLine = m_changedFromLine < 0 ? line : qMin(m_changedFromLine, line);
    noteTextChanged();
}

// A key bound here would be claimed from the menus whenever the editor has the focus (Ctrl+L would cut
// the line instead of selecting it), so the editor gives up every binding of a menu key.
void QsciEditor::releaseMenuShortcuts()
{
    QSet<int> menuKeys;
    for (const QString &text : Globals().MenuShortcuts) {
        const QKeySequence sequence(text, QKeySequence::PortableText);
        if (!sequence.isEmpty())
            menuKeys.insert(sequence[0].toCombined());
    }
    if (menuKeys.isEmpty())
        return;
    for (QsciCommand *command : standardCommands()->commands()) {
        if (menuKeys.contains(command->key()))
            command->setKey(0);
        if (menuKeys.contains(command->alternateKey()))
            command->setAlternateKey(0);
    }
}

// --- Positions: characters for the contract, UTF-8 bytes for Scintilla ---

QByteArray QsciEditor::bytesBetween(long start, long end) const
{
    if (end <= start)
        return QByteArray();
    QByteArray bytes(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return bytes;
}

// Columns are UTF-16 units, Scintilla's positions UTF-8 bytes. They are counted in the document's own
// bytes, without copying a line: a macro's print makes lines of any length.
namespace {

// The length of the plain ASCII start of the first `count` bytes, in whole steps of eight bytes; each
// of its bytes is one unit.
long plainBytes(const char *bytes, long count)
{
    long i = 0;
    for (std::uint64_t word; i + 8 <= count; i += 8) {
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    return i;
}

// Every byte but a continuation byte is one unit; a four-byte sequence is two.
int utf16Units(const char *bytes, long count)
{
    long i = plainBytes(bytes, count);
    int units = int(i);
    for (; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        units += int((c & 0xC0) != 0x80) + int(c >= 0xF0);
    }
    return units;
}

}

// The bytes from `start` on, read in place. Scintilla keeps its text in two parts around a gap; a
// range that holds the gap closes it by moving the range's own bytes, never the rest of the text (the
// whole text's pointer moves every byte after the gap, on every key of a long file).
const char *QsciEditor::bytesAt(long start, long length) const
{
    static_assert(sizeof(long) >= sizeof(const char *), "Scintilla's pointer answers come as a long");
    return reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
}

long QsciEditor::bytePosition(EditorPosition p) const
{
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, long(p.line));
    if (p.column == 0)
        return lineStart;
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, long(p.line));
    const char *line = bytesAt(lineStart, lineEnd - lineStart);
    const long length = lineEnd - lineStart;
    long at = plainBytes(line, qMin(length, long(p.column)));
    int units = int(at);
    for (; at < length && units < p.column; ++at) {
        const auto c = static_cast<unsigned char>(line[at]);
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    }
    while (at < length && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
        ++at;
    return lineStart + at;
}

EditorPosition QsciEditor::positionOf(long bytes) const
{
    const long line = SendScintilla(SCI_LINEFROMPOSITION, bytes);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    return {int(line), utf16Units(bytesAt(lineStart, bytes - lineStart), bytes - lineStart)};
}

int QsciEditor::rawLineLength(int line) const
{
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, long(line));
    const long length = SendScintilla(SCI_GETLINEENDPOSITION, long(line)) - lineStart;
    return utf16Units(bytesAt(lineStart, length), length);
}

int QsciEditor::rawLineCount() const
{
    return int(SendScintilla(SCI_GETLINECOUNT));
}

QString QsciEditor::rawLine(int line) const
{
    return QString::fromUtf8(bytesBetween(SendScintilla(SCI_POSITIONFROMLINE, long(line)),
                                          SendScintilla(SCI_GETLINEENDPOSITION, long(line))));
}

QString QsciEditor::rawText() const
{
    return QString::fromUtf8(static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)),
                             SendScintilla(SCI_GETLENGTH));
}

// Copied from both sides of the component's gap as they lie: the gap stays where the typing is.
qsizetype QsciEditor::rawLengthUtf8() const
{
    return qsizetype(SendScintilla(SCI_GETLENGTH));
}

QByteArray QsciEditor::rawRangeUtf8(qsizetype position, qsizetype length) const
{
    QByteArray bytes(length + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, long(position), long(position + length), bytes.data());
    bytes.chop(1);
    return bytes;
}

QByteArray QsciEditor::rawTextUtf8() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    QByteArray bytes = TextBuffer(length + 1);
    SendScintilla(SCI_GETTEXTRANGE, 0L, length, bytes.data());
    bytes.chop(1);
    return bytes;
}

void QsciEditor::rawReplace(EditorPosition from, EditorPosition to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const long start = bytePosition(from), end = bytePosition(to);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    updateLineNumberWidth();
}

void QsciEditor::rawLoad(QByteArrayView utf8)
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_CLEARALL);
    // The one line left keeps the highlight marker, which the lines put before it would carry to the
    // end of the text: it goes first and comes back on the highlighted line.
    SendScintilla(SCI_MARKERDELETEALL, long(HighlightMarker));
    m_highlightMarkerLine = -1;
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + TypingRoom));
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    settleLoadedText();
}

QsciEditor::DocumentMaker::DocumentMaker() : m_maker(std::make_shared<const QsciScintillaBase>()) {}

// Making a loader touches no state of the editor that is asked: it makes a document of its own and
// its buffers, the zeroing of which is most of the cost.
std::unique_ptr<PreparedDocument> QsciEditor::DocumentMaker::operator()(qint64 bytes) const
{
    auto *loader = reinterpret_cast<ILoader *>(m_maker->SendScintilla(
        SCI_CREATELOADER, static_cast<unsigned long>(qMax<qint64>(0, bytes) + TypingRoom), 0L));
    if (!loader)
        return nullptr;
    return std::make_unique<LoadedDocument>(loader);
}

bool QsciEditor::rawAdopt(PreparedDocument &prepared)
{
    auto *loaded = dynamic_cast<LoadedDocument *>(&prepared);
    if (!loaded)
        return false;
    // Tab width, line ends, code page and the like belong to a document, not to the editor: the new
    // one gets this editor's.
    std::array<long, std::size(documentSettings)> settings{};
    for (size_t i = 0; i < settings.size(); ++i)
        settings[i] = SendScintilla(documentSettings[i].get);
    QByteArray wordChars(SendScintilla(SCI_GETWORDCHARS, 0UL, static_cast<void *>(nullptr)), '\0');
    SendScintilla(SCI_GETWORDCHARS, 0UL, static_cast<void *>(wordChars.data()));
    // The text changes from its first line, as a load reports it; the marker goes with the old text.
    noteChange(0);
    m_highlightMarkerLine = -1;
    void *document = loaded->take();
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    // The editor holds it now; the reference the loader made goes.
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    for (size_t i = 0; i < settings.size(); ++i)
        SendScintilla(documentSettings[i].set, settings[i]);
    SendScintilla(SCI_SETWORDCHARS, 0UL, wordChars.constData());
    settleLoadedText();
    return true;
}

// After the whole text came: its line breaks for typing and pasting, the highlighted line, the number
// margin, and an empty history that starts at the save point.
void QsciEditor::settleLoadedText()
{
    const QStringView lineBreak = LineBreak();
    setEolMode(lineBreak == u"\r\n" ? EolWindows : lineBreak == u"\r" ? EolMac : EolUnix);
    highlightChanged();
    updateLineNumberWidth();
    SendScintilla(SCI_SETUNDOCOLLECTION, long(UndoLimit() != 0));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
}

EditorPosition QsciEditor::rawAnchor() const
{
    return positionOf(SendScintilla(SCI_GETANCHOR));
}

EditorPosition QsciEditor::rawCaret() const
{
    return positionOf(SendScintilla(SCI_GETCURRENTPOS));
}

void QsciEditor::rawSetSelection(EditorPosition anchor, EditorPosition caret, bool makeVisible)
{
    const long anchorBytes = bytePosition(anchor), caretBytes = bytePosition(caret);
    if (makeVisible && !isVisible()) {
        m_scrollWhenShown = true;
        makeVisible = false;
    }
    if (makeVisible) {
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchorBytes), caretBytes);
    } else {
        SendScintilla(SCI_SETCURRENTPOS, anchorBytes == caretBytes ? anchorBytes : caretBytes);
        SendScintilla(SCI_SETANCHOR, anchorBytes);
    }
}

void QsciEditor::showEvent(QShowEvent *event)
{
    QsciScintilla::showEvent(event);
    // Installing again only moves the filter to the front, so each window watches an editor once.
    window()->installEventFilter(this);
    if (std::exchange(m_scrollWhenShown, false))
        SendScintilla(SCI_SCROLLCARET);
}

// Scintilla repaints the whole view when, while it paints less than all of it, the styling or a marker
// changes a line outside what it paints. A parent that hides a strip of the view (the tab page the
// editor reaches beyond) keeps every paint from covering it all, so a paint of all that shows is
// handed on as a paint of the whole view.
void QsciEditor::paintEvent(QPaintEvent *event)
{
    QWidget *view = viewport();
    if (event->rect() != view->rect() && view->visibleRegion().subtracted(event->region()).isEmpty()) {
        QPaintEvent whole(view->rect());
        QsciScintilla::paintEvent(&whole);
        return;
    }
    QsciScintilla::paintEvent(event);
}

// Scintilla reports a moved caret only once it paints. What the report changes there (the highlighted
// line's marker, the status bar) would have Scintilla throw that paint away and repaint the whole
// view, so a visible editor reports it just before its window paints, into the same paint.
bool QsciEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && watched == window() && isVisible()) {
        // Most paints (a blinking caret) move nothing: the line and column are reckoned only for a
        // caret or anchor that moved in the text's bytes, and Scintilla's own report stays for the rest.
        const std::pair<long, long> bytes{SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS)};
        if (std::exchange(m_selectionBytes, bytes) != bytes)
            noteSelectionChanged();
    }
    return QsciScintilla::eventFilter(watched, event);
}

// QScintilla's rectangle, its corners at the block's top-left and bottom-right characters.
void QsciEditor::rawSetColumnSelection(EditorPosition anchor, EditorPosition caret)
{
    SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(bytePosition(anchor)));
    SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(bytePosition(caret)));
}

void QsciEditor::rawBeginUndoGroup()
{
    SendScintilla(SCI_BEGINUNDOACTION);
}

void QsciEditor::rawEndUndoGroup()
{
    SendScintilla(SCI_ENDUNDOACTION);
}

void QsciEditor::rawUndo()
{
    SendScintilla(SCI_UNDO);
    updateLineNumberWidth();
}

void QsciEditor::rawRedo()
{
    SendScintilla(SCI_REDO);
    updateLineNumberWidth();
}

void QsciEditor::rawSetUndoCollection(bool on)
{
    SendScintilla(SCI_SETUNDOCOLLECTION, long(on));
    if (!on)
        SendScintilla(SCI_EMPTYUNDOBUFFER);
}

void QsciEditor::rawSetSavePoint()
{
    SendScintilla(SCI_SETSAVEPOINT);
}

bool QsciEditor::rawAtSavePoint() const
{
    return SendScintilla(SCI_GETMODIFY) == 0;
}

int QsciEditor::rawPageLines() const
{
    return int(SendScintilla(SCI_LINESONSCREEN));
}

// --- Appearance ---

std::optional<int> QsciEditor::promptLineNumber()
{
    return AskLineNumber(*this);
}

void QsciEditor::showFindDialog(bool replace)
{
    ShowFindDialog(*this, replace);
}

void QsciEditor::appearanceChanged()
{
    const auto colour = [this](int item) { return ColourFromReference(GetColor(item)); };
    const auto font = [this](int styleItem) {
        QFont f(FontName());
        f.setPointSizeF(FontSize());
        const int style = GetFontStyle(styleItem);
        f.setBold(style & 1);
        f.setItalic(style & 2);
        return f;
    };
    // The window colour shows where no text is: past the line ends and below the last line.
    const QByteArray fontName = FontName().toUtf8();
    SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(STYLE_DEFAULT), fontName.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(STYLE_DEFAULT), long(FontSize() * 100));
    SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_DEFAULT), long(GetColor(WindowColourItem)));
    m_lexer->setDefaultFont(font(styleItems[0].fontStyle));
    m_lexer->setDefaultColor(colour(styleItems[0].colour));
    m_lexer->setDefaultPaper(colour(WindowColourItem));
    for (int style = 0; style < SyntaxStyleCount; ++style) {
        m_lexer->setColor(colour(styleItems[style].colour), style);
        m_lexer->setPaper(colour(styleItems[style].back), style);
        m_lexer->setFont(font(styleItems[style].fontStyle), style);
    }
    setMarginsFont(font(lineNumberItems.fontStyle));
    setMarginsForegroundColor(colour(lineNumberItems.colour));
    setMarginsBackgroundColor(colour(lineNumberItems.back));
    if (!SelectionPainted()) {
        resetSelectionForegroundColor();
        resetSelectionBackgroundColor();
    } else {
        setSelectionForegroundColor(colour(SelectionColourItem));
        setSelectionBackgroundColor(colour(SelectionBackItem));
    }
    setMarginLineNumbers(0, LineNumbering());
    m_lineNumberDigits = -1; // the margin's font may have changed
    updateLineNumberWidth();
    setWhitespaceVisibility(DisplayWhitespace() ? WsVisible : WsInvisible);
    setTabWidth(TabSize());

    SendScintilla(SCI_MARKERSETBACK, static_cast<unsigned long>(HighlightMarker), long(GetColor(HighlightedLineItem)));
    highlightChanged();

    if (compiledLanguage() != m_styledLanguage || ColorSyntax() != m_styledColour) {
        m_styledLanguage = compiledLanguage();
        m_styledColour = ColorSyntax();
        m_lexer->setLanguage(m_styledLanguage, m_styledColour);
        recolor();
    }
}

// The marker is taken from the one line it is on to the highlighted one; Scintilla repaints the two.
// Lines that came or went since it was placed moved it with its line, down from where the first
// change was made or up to it.
void QsciEditor::highlightChanged()
{
    constexpr long markerBit = 1L << HighlightMarker;
    int at = m_highlightMarkerLine;
    if (at >= 0 && !(SendScintilla(SCI_MARKERGET, long(at)) & markerBit))
        at = int(SendScintilla(SCI_MARKERNEXT, long(m_changedFromLine < 0 ? at : qMin(at, m_changedFromLine)), markerBit));
    m_changedFromLine = -1;
    const int line = HighlightedLine();
    const int wanted = line >= 0 && line < rawLineCount() ? line : -1;
    if (at != wanted) {
        if (at >= 0)
            SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(at), long(HighlightMarker));
        if (wanted >= 0)
            SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(wanted), long(HighlightMarker));
    }
    m_highlightMarkerLine = wanted;
}

// Refitted only when the line count gains or loses a digit.
void QsciEditor::updateLineNumberWidth()
{
    const int digits = LineNumbering() ? qMax(3, int(QString::number(rawLineCount()).size())) : 0;
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    if (digits == 0)
        setMarginWidth(0, 0);
    else
        setMarginWidth(0, QString(digits + 1, u'9'));
}

// --- Events ---

void QsciEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QsciScintilla::mouseReleaseEvent(event);
    if (!Events.MouseUp)
        return;
    const int button = event->button() == Qt::LeftButton ? 1
        : event->button() == Qt::RightButton             ? 2
        : event->button() == Qt::MiddleButton            ? 4
                                                         : 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
    const QPoint at = event->position().toPoint();
    Events.MouseUp(button, shift, at.x(), at.y());
}

// The owner of the mouse event brings its own context menu.
void QsciEditor::contextMenuEvent(QContextMenuEvent *event)
{
    if (Events.MouseUp)
        event->accept();
    else
        QsciScintilla::contextMenuEvent(event);
}

void QsciEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        ShowCodeList();
        event->accept();
        return;
    }
    // Alt with a letter or digit is a macro key of the program, never text. Ctrl+Alt stays text: some
    // keyboards type characters with it.
    const int key = event->key();
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (letterOrDigit && modifiers == Qt::AltModifier) {
        event->accept();
        return;
    }
    // A key with Ctrl is a command, never text (Ctrl+Shift+= would type "+"): the editor still sees
    // the key for its own bindings, without the text.
    if (modifiers == Qt::ControlModifier && !event->text().isEmpty()) {
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                          event->count());
        QsciScintilla::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
        updateLineNumberWidth();
        return;
    }
    QsciScintilla::keyPressEvent(event);
    updateLineNumberWidth();
}

// --- Completion list ---

// Shown as Scintilla's completion list over the word left of the caret, so that typing goes on
// matching it; the owner, not the list, inserts the choice.
void QsciEditor::ShowCodeList()
{
    if (!RequestCodeList())
        return;
    const EditorPosition caret = rawCaret();
    const QString line = rawLine(caret.line);
    const int wordStart = CompletionWordStart();
    const QByteArray items = CurrentCodeList().Items().join(QChar(CodeListSeparator)).toUtf8();
    SendScintilla(SCI_AUTOCSETSEPARATOR, long(CodeListSeparator));
    SendScintilla(SCI_AUTOCSETORDER, long(SC_ORDER_CUSTOM));
    SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
    SendScintilla(SCI_AUTOCSETAUTOHIDE, 0L);
    SendScintilla(SCI_AUTOCSHOW, static_cast<uintptr_t>(line.mid(wordStart, caret.column - wordStart).toUtf8().size()),
                  items.constData());
    const int selected = CurrentCodeList().SelectedItem();
    if (selected > 0)
        SendScintilla(SCI_AUTOCSELECT, 0UL, CurrentCodeList().ItemText(selected).toUtf8().constData());
}

void QsciEditor::onCodeListSelection(const char *selection)
{
    SendScintilla(SCI_AUTOCCANCEL);
    const QString chosen = QString::fromUtf8(selection);
    ChooseCodeListItem(int(CurrentCodeList().Items().indexOf(chosen)) + 1);
}
