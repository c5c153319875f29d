// The editor contract's text, selection, file and appearance operations.
#include "EditorControl.h"

#include "FileReadAhead.h"

#include "ProcessState.h"
#include "SoftAssert.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <utility>

// Carries out the editor's public operations on top of the raw operations that a derived editor
// supplies. Most text changes pass through edit(), which leaves a read-only document alone and
// makes each change part of an undo series; the derived editor reports back through
// noteTextChanged, which updates the version, the modified state and the listeners. Appearance
// setters store their value and announce it through changeAppearance, which an AppearanceBatch can
// hold back. Raw calls that drop the undo history have to run through outsideSeries, because an
// open undo group would be lost with it.
EditorControl::EditorControl(EditorGlobals &globals)
    : m_globals(globals)
{
    // Text colours black, backgrounds and the window white, the highlighted line pale yellow.
    m_colours.fill(0);
    for (int item : {0, 5, 7, 9, 11, 13, 15, 21, 23, 25, 27})
        m_colours[size_t(item)] = 0xFFFFFF;
    m_colours[16] = 255;
    // A colour reference holds blue in its highest byte, so 0xE0FFFF is full red, full green and a
    // blue of 0xE0.
    m_colours[30] = 0xE0FFFF;
}

EditorControl::~EditorControl() = default;

// --- Text and lines ---

QString EditorControl::Text() const
{
    return rawText();
}

void EditorControl::SetText(const QString &text)
{
    edit({0, 0}, endOfText(), text);
    select({0, 0}, {0, 0});
}

int EditorControl::LineCount() const
{
    return rawLineCount();
}

QString EditorControl::GetLine(int line) const
{
    return line >= 0 && line < rawLineCount() ? rawLine(line) : QString();
}

bool EditorControl::SetLine(int line, const QString &text)
{
    if (line < 0 || line >= rawLineCount())
        return false;
    edit({line, 0}, {line, lineLength(line)}, text);
    return true;
}

bool EditorControl::InsertLine(int line, const QString &text)
{
    const int count = rawLineCount();
    if (line < 0 || line > count)
        return false;
    // Behind the last line there is no line start to insert at, so the break goes before the text:
    // with the lines "a" and "b", inserting "c" at 2 appends "\nc".
    if (line == count) {
        const EditorPosition end = endOfText();
        edit(end, end, u'\n' + text);
    } else {
        edit({line, 0}, {line, 0}, text + u'\n');
    }
    return true;
}

bool EditorControl::DeleteLine(int line)
{
    const int count = rawLineCount();
    if (line < 0 || line >= count)
        return false;
    // The last line has no break after it, so the break before it is removed instead. A sole line
    // is just emptied, since a text keeps at least one line.
    if (count == 1)
        edit({0, 0}, {0, lineLength(0)}, QString());
    else if (line == count - 1)
        edit({line - 1, lineLength(line - 1)}, {line, lineLength(line)}, QString());
    else
        edit({line, 0}, {line + 1, 0}, QString());
    return true;
}

void EditorControl::AppendText(const QString &text)
{
    const EditorPosition end = endOfText();
    edit(end, end, text);
}

bool EditorControl::InsertText(const QString &text, int line, int column)
{
    if (line < 0 || column < 0 || line >= rawLineCount())
        return false;
    // A column behind the end of the line is pulled back to its end, whereas a line that does not
    // exist is refused above.
    const EditorPosition at = clamp({line, column});
    edit(at, at, text);
    return true;
}

Result EditorControl::InsertFile(const QString &path, int line, int column)
{
    if (line < 0 || column < 0 || line >= rawLineCount())
        return {false, QStringLiteral("There is no line %1 to insert at.").arg(line)};
    // edit() would ignore a read-only document without a word; refusing here gives the caller the
    // reason and spares reading the file.
    if (ReadOnly())
        return {false, QStringLiteral("The document is open read-only: its file is no text.")};
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(path, bytes, LargestDocumentBytes);
    if (!read.ok)
        return read;
    InsertText(DecodeTextFile(bytes), line, column);
    return {};
}

// --- Selection ---

EditorRange EditorControl::GetSel(bool normalized) const
{
    // The remembered block is already ordered from top left to bottom right, so `normalized` makes
    // no difference to it.
    if (columnSelectionActive())
        return m_columnRange;
    EditorPosition start = rawAnchor(), end = rawCaret();
    if (normalized && end < start)
        std::swap(start, end);
    return {start.line, start.column, end.line, end.column};
}

bool EditorControl::SetSel(const EditorRange &range, bool makeVisible)
{
    const int count = rawLineCount();
    if (range.startLine < 0 || range.startColumn < 0 || range.endLine < 0 || range.endColumn < 0
        || range.startLine >= count || range.endLine >= count)
        return false;
    if (range.columnSelection) {
        const int top = qMin(range.startLine, range.endLine), bottom = qMax(range.startLine, range.endLine);
        const int left = qMin(range.startColumn, range.endColumn), right = qMax(range.startColumn, range.endColumn);
        rawSetColumnSelection(clamp({top, left}), clamp({bottom, right}));
        m_preferredColumn = -1;
        m_columnSelection = true;
        // The range keeps the columns as asked for, while the component gets clamped corners. A
        // block of columns 2 to 8 whose last line has 5 characters thus still covers column 8 of
        // the longer lines above.
        m_columnRange = {top, left, bottom, right, true};
        // The positions are read back from the component, because columnSelectionActive compares
        // them with its later ones to see whether the block still stands.
        m_columnAnchor = rawAnchor();
        m_columnCaret = rawCaret();
        noteSelectionChanged();
        return true;
    }
    select(clamp({range.startLine, range.startColumn}), clamp({range.endLine, range.endColumn}), makeVisible);
    return true;
}

bool EditorControl::SelectLine(int line, bool makeVisible)
{
    if (line < 0 || line >= rawLineCount())
        return false;
    select({line, 0}, {line, lineLength(line)}, makeVisible);
    return true;
}

QString EditorControl::SelText() const
{
    if (columnSelectionActive()) {
        const EditorRange &r = m_columnRange;
        QStringList parts;
        // A line shorter than the block gives a shorter or an empty part; nothing is padded.
        for (int line = r.startLine; line <= r.endLine; ++line)
            parts << rawLine(line).mid(r.startColumn, r.endColumn - r.startColumn);
        return parts.join(LineBreak());
    }
    const EditorRange r = GetSel();
    return textBetween({r.startLine, r.startColumn}, {r.endLine, r.endColumn});
}

void EditorControl::SetSelText(const QString &plain)
{
    const QString text = WithLineBreaks(plain, LineBreak());
    // Removing the block and putting in the text become one undo step.
    SeriesGuard step(*this);
    if (columnSelectionActive())
        removeColumnSelection();
    // Once a block has been removed, this is the empty selection at its top-left corner.
    const EditorRange r = GetSel();
    const EditorPosition from{r.startLine, r.startColumn};
    edit(from, {r.endLine, r.endColumn}, text);
    const EditorPosition after = InsertionEnd(from, text);
    select(after, after);
}

void EditorControl::ReplaceSel(const QString &text)
{
    SetSelText(text);
}

int EditorControl::SelLength() const
{
    return int(SelText().size());
}

namespace {

struct WordBounds {
    int start, end;
};

// Grows from the column in both directions while the neighbour is a word character. Column 3 of
// "foo bar" gives 0..3, since the character before the caret counts too; without a word character
// on either side, start and end both stay at the column. The column must not lie behind the end of
// the line.
template<typename IsWordChar>
WordBounds wordAt(const QString &line, int column, IsWordChar isWordChar)
{
    WordBounds word{column, column};
    while (word.start > 0 && isWordChar(line[word.start - 1]))
        --word.start;
    while (word.end < line.size() && isWordChar(line[word.end]))
        ++word.end;
    return word;
}

auto languageWordChar(const CompiledLanguage *language)
{
    return [language](QChar c) { return language ? language->IsWordChar(c) : IsEditorWordChar(c); };
}

}

QString EditorControl::CurrentWord() const
{
    const EditorPosition caret = rawCaret();
    const QString line = rawLine(caret.line);
    const WordBounds word = wordAt(line, caret.column, IsEditorWordChar);
    return line.mid(word.start, word.end - word.start);
}

QString EditorControl::CompletionWord() const
{
    const EditorPosition caret = rawCaret();
    const QString line = rawLine(caret.line);
    const WordBounds word = wordAt(line, caret.column, languageWordChar(compiledLanguage()));
    return line.mid(word.start, word.end - word.start);
}

int EditorControl::CompletionWordStart() const
{
    const EditorPosition caret = rawCaret();
    return wordAt(rawLine(caret.line), caret.column, languageWordChar(compiledLanguage())).start;
}

void EditorControl::SetModified(bool modified)
{
    // Holds what the undo history cannot tell: that the text was marked modified by hand, or that
    // no undo leads back to the saved text any more.
    m_modifiedOffHistory = modified;
    if (!modified)
        rawSetSavePoint();
    noteSavePointChanged();
}

void EditorControl::noteSavePointChanged()
{
    // The state is worked out anew from both sources and reported when it differs from the last
    // one, so extra calls do no harm.
    const bool modified = m_modifiedOffHistory || !rawAtSavePoint();
    if (m_modified == modified)
        return;
    m_modified = modified;
    if (Events.ModifiedChange)
        Events.ModifiedChange();
}

// --- Files ---

Result EditorControl::OpenFile(const QString &path)
{
    // The file is read whole before the editor is touched, so a failed read leaves the present
    // document as it was.
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(path, bytes, LargestDocumentBytes);
    if (!read.ok)
        return read;
    OpenFileBytes(bytes);
    return {};
}

void EditorControl::OpenFileBytes(const QByteArray &bytes)
{
    // The text keeps the file's own line ends, so a macro counts the characters the file has.
    TextFileForm form;
    // The view returned below may point into `decoded` or `bytes`, so both have to last until
    // rawLoad is done.
    QByteArray decoded;
    const QByteArrayView text = DecodeTextFileToUtf8(bytes, decoded, form, true);
    loadWhole(form, bytes, [&] { rawLoad(text); });
}

void EditorControl::OpenFileRead(FileRead &file)
{
    if (file.document)
        loadWhole(file.form, file.bytes, [&] {
            // When the prepared document cannot be adopted, resetting it sends the flow on to the
            // file's bytes below.
            if (!rawAdopt(*file.document))
                file.document.reset();
        });
    if (!file.document)
        OpenFileBytes(file.bytes);
}

void EditorControl::loadWhole(const TextFileForm &form, const QByteArray &bytes, const std::function<void()> &load)
{
    // The old state is read before the form is replaced. The component is unlocked for the load
    // and gets the new document's state afterwards.
    const bool wasReadOnly = ReadOnly();
    m_form = form;
    // A file that is no text is kept byte for byte, because SaveFile writes these bytes back
    // instead of the shown text.
    m_keptBytes = form.isText() ? QByteArray() : bytes;
    if (wasReadOnly)
        rawSetReadOnly(false);
    // While this is set, noteTextChanged leaves the modified state alone, and an edit reported by
    // the component ends the edit log; SetModified settles the state at the end.
    m_loading = true;
    m_editLog = {};
    // A load drops the open undo group, and ending a group that is gone aborts the program. A
    // running series is therefore closed before the load and opened again after it.
    outsideSeries(load);
    rawSetReadOnly(ReadOnly());
    // Raised here as well, since a load need not report a change: the rawLoad of EditorBuffer does
    // not call noteTextChanged.
    ++m_textVersion;
    m_loading = false;
    m_preferredColumn = -1;
    select({0, 0}, {0, 0});
    SetModified(false);
}

void EditorControl::ReloadFileBytes(const QByteArray &bytes)
{
    TextFileForm form;
    QByteArray decoded;
    const QByteArrayView utf8 = DecodeTextFileToUtf8(bytes, decoded, form, true);
    // A file that is or was no text has no undoable way between the two: it is read anew.
    if (!form.isText() || ReadOnly()) {
        loadWhole(form, bytes, [&] { rawLoad(utf8); });
        return;
    }
    const QString text = TextOfUtf8(utf8);
    // The caret is kept as line and column and clamped afterwards, as the new text may be shorter.
    const EditorPosition caret = rawCaret();
    m_form = form;
    {
        // The reload is an ordinary edit, so with an undo history the text from before it can be
        // brought back, which then counts as modified.
        SeriesGuard step(*this);
        edit({0, 0}, endOfText(), text);
    }
    select(clamp(caret), clamp(caret));
    SetModified(false);
}

Result EditorControl::SaveFile(const QString &path, QByteArray *written)
{
    // The encoder works on a copy of the form. m_form takes it over once the file is written, so a
    // failed save changes neither the form nor the modified state.
    TextFileForm form = m_form;
    const QByteArray bytes = m_form.isText() ? EncodeUtf8TextFile(rawTextUtf8(), form) : m_keptBytes;
    const Result saved = FileIO::WriteFileAtomically(path, bytes);
    if (!saved.ok)
        return saved;
    if (written)
        *written = bytes;
    m_form = form;
    SetModified(false);
    return {};
}

void EditorControl::StartNewText()
{
    // An editable document keeps its form. A read-only one lets go of its kept bytes and becomes
    // ordinary text, so that the next save encodes what the editor holds.
    if (!ReadOnly())
        return;
    m_form = TextFileForm{};
    m_keptBytes.clear();
    rawSetReadOnly(false);
}

// --- Appearance ---

void EditorControl::SetLanguage(const QString &name)
{
    m_language = name;
    m_compiledLanguage = m_globals.Language(name);
    changeAppearance();
}

void EditorControl::SetLineNumbering(bool on)
{
    m_lineNumbering = on;
    changeAppearance();
}

void EditorControl::SetDisplayWhitespace(bool on)
{
    m_displayWhitespace = on;
    changeAppearance();
}

void EditorControl::SetColorSyntax(bool on)
{
    m_colorSyntax = on;
    changeAppearance();
}

void EditorControl::SetUndoLimit(int limit)
{
    m_undoLimit = limit;
    // Dropping the history drops the way back to the saved text.
    if (limit == 0 && m_modified)
        m_modifiedOffHistory = true;
    // Only on or off reaches the component, not the number. The switch drops an open undo group
    // just as a load does, hence the way through outsideSeries.
    outsideSeries([&] { rawSetUndoCollection(limit != 0); });
    noteSavePointChanged();
}

void EditorControl::SetTabSize(int size)
{
    m_tabSize = qMax(1, size);
    changeAppearance();
}

void EditorControl::SetFontName(const QString &name)
{
    m_fontName = name;
    changeAppearance();
}

void EditorControl::SetTerminalFont()
{
    const QString terminal = QStringLiteral("Terminal");
    // Where no font named Terminal is installed, the system's fixed-width font serves. The name is
    // stored without a notice, since SetFontSize announces both together.
    m_fontName = QFontDatabase::hasFamily(terminal) ? terminal : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    SetFontSize(9);
}

void EditorControl::SetFontSize(double points)
{
    if (points > 0)
        m_fontSize = points;
    changeAppearance();
}

int EditorControl::GetColor(int item) const
{
    return item >= 0 && item < EditorColourItemCount ? m_colours[size_t(item)] : 0;
}

bool EditorControl::SetColor(int item, int colour)
{
    if (item < 0 || item >= EditorColourItemCount)
        return false;
    // The mask keeps the three colour bytes, so -1 is stored as 0xFFFFFF.
    m_colours[size_t(item)] = colour & 0xFFFFFF;
    changeAppearance();
    return true;
}

void EditorControl::PaintSelection(int colour, int back)
{
    m_colours[16] = colour & 0xFFFFFF;
    m_colours[17] = back & 0xFFFFFF;
    m_selectionPainted = true;
    changeAppearance();
}

void EditorControl::KeepDesktopSelection()
{
    // These are the values that the constructor gives the two items, so GetColor then answers as
    // it does for a new editor.
    m_colours[16] = 255;
    m_colours[17] = 0;
    m_selectionPainted = false;
    changeAppearance();
}

int EditorControl::GetFontStyle(int item) const
{
    return item >= 0 && item < EditorStyleItemCount ? m_fontStyles[size_t(item)] : 0;
}

bool EditorControl::SetFontStyle(int item, int style)
{
    if (item < 0 || item >= EditorStyleItemCount || style < 0 || style > 3)
        return false;
    m_fontStyles[size_t(item)] = style;
    changeAppearance();
    return true;
}

void EditorControl::SetHighlightedLine(int line)
{
    m_highlightedLine = line;
    // The highlighted line has a notice of its own, so moving it does not set off the whole
    // appearance.
    if (m_appearanceBatches > 0)
        m_highlightDue = true;
    else
        highlightChanged();
}

void EditorControl::changeAppearance()
{
    if (m_appearanceBatches > 0)
        m_appearanceDue = true;
    else
        appearanceChanged();
}

EditorControl::AppearanceBatch::AppearanceBatch(std::vector<EditorControl *> editors) : m_editors(std::move(editors))
{
    // Batches are counted, so they can nest, and an editor listed twice is released twice. The
    // pointers have to stay valid until the batch ends.
    for (EditorControl *editor : m_editors)
        ++editor->m_appearanceBatches;
}

EditorControl::AppearanceBatch::~AppearanceBatch()
{
    for (EditorControl *editor : m_editors) {
        if (--editor->m_appearanceBatches != 0)
            continue;
        // The whole appearance includes the highlighted line.
        const bool highlight = std::exchange(editor->m_highlightDue, false);
        // The marks are cleared before the call, so a change made while the appearance is applied
        // is announced by itself and not forgotten.
        if (std::exchange(editor->m_appearanceDue, false))
            editor->appearanceChanged();
        else if (highlight)
            editor->highlightChanged();
    }
}

// --- Completion list ---

bool EditorControl::RequestCodeList()
{
    // A fresh list drops the items and the selection of the last request. The handler fills it in
    // place, and one that agrees but adds no item counts as having no list.
    m_codeList = CodeList();
    if (!Events.CodeListRequested)
        return false;
    return Events.CodeListRequested(m_codeList) && m_codeList.ItemCount() > 0;
}

void EditorControl::CodeListCharTyped(QChar c)
{
    if (Events.CodeListChar)
        Events.CodeListChar(m_codeList, c);
}

void EditorControl::ChooseCodeListItem(int number)
{
    // A number outside the list becomes 0, by which the handler can tell that nothing was chosen.
    m_codeList.SetSelectedItem(number);
    if (Events.CodeListSelMade)
        Events.CodeListSelMade(m_codeList);
}

// --- Shared helpers ---

bool EditorControl::columnSelectionActive() const
{
    // The component can move its selection without clearing the flag, so the block counts just
    // while anchor and caret stand where SetSel left them.
    return m_columnSelection && rawAnchor() == m_columnAnchor && rawCaret() == m_columnCaret;
}

// Each line's part goes, bottom line first; the caret stays at the block's top-left corner.
void EditorControl::removeColumnSelection()
{
    const EditorRange r = m_columnRange;
    m_columnSelection = false;
    for (int line = r.endLine; line >= r.startLine; --line) {
        const int length = lineLength(line);
        // With columns 2 to 8, a line of 5 characters loses those from 2 on, and a line of 1
        // character gets an empty replacement at its end.
        rawReplace({line, qMin(r.startColumn, length)}, {line, qMin(r.endColumn, length)}, QString());
    }
    const EditorPosition corner{r.startLine, qMin(r.startColumn, lineLength(r.startLine))};
    select(corner, corner);
}

std::optional<TextEdits> EditorControl::TakeTextEdits()
{
    fillTextInsertion();
    // A change lost on the way leaves the length wrong: the kept edits no longer lead to the text.
    if (!m_editLog.following || m_editLog.length != rawLengthUtf8()) {
        m_editLog = {};
        return std::nullopt;
    }
    // Hands the edits out and goes on following from the present text. After std::nullopt the
    // caller has to take the whole text and call FollowTextEditsFromHere again.
    return std::exchange(m_editLog.kept, {});
}

void EditorControl::FollowTextEditsFromHere()
{
    m_editLog = {};
    m_editLog.following = true;
    m_editLog.length = rawLengthUtf8();
    // Bounds the memory the log may take: for a text of 1,000,000 bytes it is 315,536, beyond
    // which the log is given up.
    m_editLog.limit = m_editLog.length / 4 + 65536;
}

void EditorControl::noteTextEdit(qsizetype position, qsizetype removed, qsizetype insertedLength, const char *inserted)
{
    fillTextInsertion();
    EditLog &log = m_editLog;
    if (!log.following)
        return;
    // The size an edit takes in memory, its place and lengths counted in.
    constexpr qsizetype EditCost = qsizetype(sizeof(TextEdit));
    // `removed` is compared with what is left after the position, as adding the two could
    // overflow.
    const bool fits = position >= 0 && removed >= 0 && insertedLength >= 0 && position <= log.length && removed <= log.length - position;
    if (m_loading || !fits || log.kept.bytes.size() + insertedLength + EditCost * qsizetype(log.kept.edits.size() + 1) > log.limit) {
        m_editLog = {};
        return;
    }
    if (inserted) {
        log.kept.add(position, removed, QByteArrayView(inserted, insertedLength));
    } else {
        // Without the inserted bytes at hand just the lengths are noted, and fillTextInsertion
        // reads the bytes back from the component. That has to happen before the next edit is
        // added, because the position refers to this state of the text and the bytes are kept in
        // the order of the edits.
        log.kept.edits.push_back({position, removed, insertedLength});
        log.unfilled = insertedLength > 0;
    }
    log.length += insertedLength - removed;
    log.told = true;
}

// The last insertion is done by the time anything else happens to the text or the edits are looked at.
void EditorControl::fillTextInsertion()
{
    if (!std::exchange(m_editLog.unfilled, false))
        return;
    const TextEdit &last = m_editLog.kept.edits.back();
    m_editLog.kept.bytes += rawRangeUtf8(last.position, last.inserted);
}

void EditorControl::noteTextChanged()
{
    // noteTextEdit leaves this mark for the change it logged. A change that arrives without it is
    // missing from the log, which is then worthless.
    if (!std::exchange(m_editLog.told, false))
        m_editLog = {};
    ++m_textVersion;
    // Counted for beginSeries, which squeezes a series that has grown long.
    if (m_seriesDepth > 0)
        ++m_seriesChanges;
    if (!m_loading) {
        // Without an undo history no undo can lead back to the saved text.
        if (m_undoLimit == 0)
            m_modifiedOffHistory = true;
        noteSavePointChanged();
    }
    if (Events.TextChange)
        Events.TextChange();
}

void EditorControl::noteSelectionChanged()
{
    const EditorPosition anchor = rawAnchor(), caret = rawCaret();
    // The component may report the same selection repeatedly; comparing with the last reported one
    // keeps the event to real moves.
    if (anchor == m_reportedAnchor && caret == m_reportedCaret)
        return;
    m_reportedAnchor = anchor;
    m_reportedCaret = caret;
    if (Events.SelChange)
        Events.SelChange();
}

EditorPosition EditorControl::clamp(EditorPosition p) const
{
    const int count = rawLineCount();
    QL_ASSERT(count > 0, return {});
    // The line is settled first, because the bound of the column is the length of that line.
    p.line = qBound(0, p.line, count - 1);
    p.column = qBound(0, p.column, lineLength(p.line));
    return p;
}

EditorPosition EditorControl::endOfText() const
{
    const int last = rawLineCount() - 1;
    return {last, lineLength(last)};
}

QString EditorControl::textBetween(EditorPosition from, EditorPosition to) const
{
    // `from` must not come after `to`, since the parts are joined in that order.
    if (from.line == to.line)
        return rawLine(from.line).mid(from.column, to.column - from.column);
    const QStringView lineBreak = LineBreak();
    QString text = rawLine(from.line).mid(from.column);
    for (int line = from.line + 1; line < to.line; ++line) {
        text += lineBreak;
        text += rawLine(line);
    }
    text += lineBreak;
    return text + rawLine(to.line).left(to.column);
}

// Each change outside a series is one undo step of its own.
void EditorControl::edit(EditorPosition from, EditorPosition to, const QString &text)
{
    if (ReadOnly())
        return;
    SeriesGuard step(*this);
    // Cleared before the change, as rawReplace can fire TextChange, whose handler could otherwise
    // still get the old block from GetSel.
    m_columnSelection = false;
    rawReplace(from, to, WithLineBreaks(text, LineBreak()));
    m_preferredColumn = -1;
    noteSelectionChanged();
}

void EditorControl::select(EditorPosition anchor, EditorPosition caret, bool makeVisible)
{
    m_columnSelection = false;
    rawSetSelection(anchor, caret, makeVisible);
    m_preferredColumn = -1;
    noteSelectionChanged();
}

// Series nest: only the outermost begin and end reach the undo history, and an end without a begin
// does nothing.
void EditorControl::beginSeries()
{
    // At depth 1 a further series is about to start inside the outermost one, as each edit() does
    // in a long macro run, so no inner step is half done. Without an undo history there is nothing
    // to take back.
    if (m_seriesDepth == 1 && m_seriesChanges >= SeriesChangesKept && m_undoLimit != 0)
        squeezeSeries();
    if (m_seriesDepth++ == 0) {
        rawBeginUndoGroup();
        m_seriesChanges = 0;
    }
}

void EditorControl::endSeries()
{
    if (m_seriesDepth == 0)
        return;
    if (--m_seriesDepth == 0)
        rawEndUndoGroup();
}

void EditorControl::outsideSeries(const std::function<void()> &change)
{
    // The depth itself stays, so that the later endSeries meets the group opened again below. What
    // came before and what follows become separate undo steps.
    if (m_seriesDepth > 0)
        rawEndUndoGroup();
    change();
    if (m_seriesDepth > 0)
        rawBeginUndoGroup();
    m_seriesChanges = 0;
}

// The component keeps every change of an open step, so a long series (a macro run editing in a loop)
// would grow without end even when its text comes back to where it was. Its changes so far are undone
// and made again as the one replacement of the span that differs, and the series goes on from there.
void EditorControl::squeezeSeries()
{
    // The text, the selection and the save point state are taken first, since the undo below
    // changes all three.
    const QString after = rawText();
    const EditorPosition anchor = rawAnchor(), caret = rawCaret();
    const bool saved = rawAtSavePoint();
    // Closing the group turns it into a step that one undo takes back, which gives the text from
    // before these changes. The group needs at least one change: with an empty one, the undo would
    // hit the step before the series.
    rawEndUndoGroup();
    rawUndo();
    const QString before = rawText();
    rawBeginUndoGroup();
    // The span that differs, widened so that it splits no line break and no surrogate pair.
    const auto splits = [](const QString &text, qsizetype at) {
        return at > 0 && at < text.size()
            && ((text[at - 1] == u'\r' && text[at] == u'\n') || text[at - 1].isHighSurrogate());
    };
    qsizetype head = 0;
    const qsizetype shorter = qMin(before.size(), after.size());
    while (head < shorter && before[head] == after[head])
        ++head;
    while (splits(before, head) || splits(after, head))
        --head;
    qsizetype tail = 0;
    // The tail may not reach into the head. From "aa" to "aaa" the head is 2, which leaves no room
    // for a tail, and one "a" is inserted at column 2.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && (splits(before, before.size() - tail) || splits(after, after.size() - tail)))
        --tail;
    // Equal texts are covered by the head alone; then nothing is replaced and the series goes on
    // with an empty group.
    if (head + tail < qMax(before.size(), after.size())) {
        const EditorPosition from = InsertionEnd({0, 0}, before.left(head));
        const EditorPosition to = InsertionEnd(from, before.mid(head, before.size() - tail - head));
        rawReplace(from, to, after.mid(head, after.size() - tail - head));
    }
    rawSetSelection(anchor, caret, false);
    // The save point belongs to the history that was just rebuilt, so it is set anew where the
    // text stood at it.
    if (saved)
        rawSetSavePoint();
    m_seriesChanges = 0;
}

void RunAsOneUndoStep(EditorControl &editor, const std::function<void()> &work)
{
    // The work has to return normally for the series to be closed. Inside a running series it
    // joins the outer step.
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    work();
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
}

// Qt searches forwards many characters at a time, backwards one at a time; most texts have no break.
EditorPosition InsertionEnd(EditorPosition from, const QString &text)
{
    const bool feeds = text.contains(u'\n'), returns = text.contains(u'\r');
    if (!feeds && !returns)
        return {from.line, from.column + int(text.size())};
    // A \r\n pair counts once: "a\r\nb\rc" has one \n and two \r, less one pair, which makes 2
    // breaks. The last break is at index 4 of 6 characters, so the end is at column 1, whatever
    // column the insertion began at.
    const qsizetype breaks = (feeds ? text.count(u'\n') : 0) + (returns ? text.count(u'\r') - text.count(u"\r\n") : 0);
    const qsizetype lastBreak = qMax(feeds ? text.lastIndexOf(u'\n') : -1, returns ? text.lastIndexOf(u'\r') : -1);
    return {from.line + int(breaks), int(text.size() - lastBreak - 1)};
}

// --- Clipboard ---

void ClearEditorClipboard()
{
    // Without a QGuiApplication there is no system clipboard to use, and a text held by the
    // process takes its place. The three clipboard functions make the same test, so that they
    // agree on where the text is.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->clear();
    else
        TheProcessState().editorClipboard.clear();
}

QString EditorClipboardText()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::clipboard()->text();
    return TheProcessState().editorClipboard;
}

void SetEditorClipboardText(const QString &text)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(text);
    else
        TheProcessState().editorClipboard = text;
}
