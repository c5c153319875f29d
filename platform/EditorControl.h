// The editor control: every operation its callers use, as one contract for the QScintilla adapter and
// the in-memory buffer. Text, selection, files and the numbered commands are written here once, over a
// few primitives that each kind of editor provides.
#pragma once
#include "CodeList.h"
#include "EditorCommand.h"
#include "EditorGlobals.h"
#include "EditorRegex.h"
#include "FileIO.h"
#include "TextEdits.h"
#include "TextFile.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <array>
#include <compare>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class PreparedDocument;
struct FileRead;
using EditorRegexMatch = EditorRegex::Match;

struct EditorPosition {
    int line = 0;
    int column = 0;
    auto operator<=>(const EditorPosition &) const = default;
};

// A selection from its start to its end; lines and columns count from 0, columns in characters.
struct EditorRange {
    int startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    bool columnSelection = false;
    bool isEmpty() const { return startLine == endLine && startColumn == endColumn; }
    bool operator==(const EditorRange &) const = default;
};

// What an editor reports to its owner; each is optional.
struct EditorEvents {
    std::function<void()> SelChange;
    std::function<void()> ModifiedChange;
    // Any change of the text, on every key: the owner only notes it and does its work later.
    std::function<void()> TextChange;
    // Buttons: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt, added; x and y in pixels.
    std::function<void(int button, int shift, int x, int y)> MouseUp;
    // The owner fills the list; true shows it.
    std::function<bool(CodeList &)> CodeListRequested;
    std::function<void(CodeList &, QChar)> CodeListChar;
    std::function<void(CodeList &)> CodeListSelMade;
};

// The largest file an editor opens: its text is held as UTF-8 and, while a whole-text operation
// runs (a save, a find), once more as UTF-16.
constexpr qint64 LargestDocumentBytes = qint64(512) << 20;

// Colour items 0..31 and font-style items 0..11 of the editor's colour and style interface.
constexpr int EditorColourItemCount = 32;
constexpr int EditorStyleItemCount = 12;

class EditorControl {
public:
    explicit EditorControl(EditorGlobals &globals);
    virtual ~EditorControl();
    EditorControl(const EditorControl &) = delete;
    EditorControl &operator=(const EditorControl &) = delete;

    EditorGlobals &Globals() const { return m_globals; }
    EditorEvents Events;

    // The line break the text holds: the loaded file's own, LF for a new document. Text handed in
    // with line breaks of any kind gets this one.
    QStringView LineBreak() const { return LineEndText(m_form.lineEnd); }
    // The whole text, lines joined by the line break. Putting it is one undoable change.
    QString Text() const;
    // The same as UTF-8 with its line breaks as they stand: one copy of the editor's own bytes, to be
    // put in the file's form on another thread.
    QByteArray TextUtf8() const { return rawTextUtf8(); }
    void SetText(const QString &text);
    int LineCount() const;
    // A line's text without its line break; "" outside the text.
    QString GetLine(int line) const;
    bool SetLine(int line, const QString &text);
    // Inserts a line before `line`; LineCount() adds one after the last line.
    bool InsertLine(int line, const QString &text);
    // Removes the line with its line break; the only line is emptied.
    bool DeleteLine(int line);
    void AppendText(const QString &text);
    // A column past the end of its line means the line's end; a line outside the text fails.
    bool InsertText(const QString &text, int line, int column);
    Result InsertFile(const QString &path, int line, int column);

    // A column selection is reported as set, top-left to bottom-right, until the selection changes.
    EditorRange GetSel(bool normalized = true) const;
    // Fails on a negative number or a line outside the text; a column past the end of its line takes
    // the line's end, so end column 255 takes whole lines. With the range's column flag the block
    // between its columns is selected on each of its lines.
    bool SetSel(const EditorRange &range, bool makeVisible = true);
    // The line's text without its line break.
    bool SelectLine(int line, bool makeVisible = true);
    // A column selection gives each line's part, joined by the line break.
    QString SelText() const;
    // Replaces the selection, or inserts at the caret; the caret ends after the text. A column
    // selection's parts are removed and the text goes in at its top-left corner.
    void SetSelText(const QString &text);
    void ReplaceSel(const QString &text);
    int SelLength() const;
    // The word (letters, digits, "_") at the caret; "" when the caret touches none.
    QString CurrentWord() const;
    // The word at the caret and the column where it starts, in the words of the editor's language
    // (brackets join where its words hold them): what completion matches and replaces.
    QString CompletionWord() const;
    int CompletionWordStart() const;

    // Modified follows the undo history's save point: undoing back to the saved text clears it,
    // redoing past it sets it again. SetModified(false) makes the text now the save point;
    // SetModified(true) marks text that no file holds (a restored or generated document) until the
    // next save point.
    bool Modified() const { return m_modified; }
    void SetModified(bool modified);

    // Load and save keep the file's encoding and line ends (new documents: LF). A failed load leaves
    // the text; a failed save keeps the modified flag and says why.
    Result OpenFile(const QString &path);
    // `written`, when given, receives the bytes the file now holds.
    Result SaveFile(const QString &path, QByteArray *written = nullptr);
    // A file's bytes, read as OpenFile reads them.
    void OpenFileBytes(const QByteArray &bytes);
    // The same for a file that may have been read ahead: its document is taken whole where it is of
    // this editor's kind.
    void OpenFileRead(FileRead &file);
    // The file's bytes as OpenFileBytes reads them, but as one undoable change that ends at the save
    // point: undo brings back the text it replaced.
    void ReloadFileBytes(const QByteArray &bytes);
    TextFileForm FileForm() const { return m_form; }
    // A file that is no text (see TextFileForm) opens read-only: nothing changes its text, and a save
    // writes its bytes exactly as they were read.
    bool ReadOnly() const { return !m_form.isText(); }
    // The text is no file's any more (an emptied tab, a new document): a file that was no text stops
    // being one, and the text can be edited again.
    void StartNewText();
    // Grows with every change of the text, so a reader can tell whether it changed since it looked.
    quint64 TextVersion() const { return m_textVersion; }
    // The changes of the text since the last look, for a reader that keeps a copy of the text up to
    // date (recovery); none when they cannot be told (no look yet, a load, a change the editor did not
    // tell in bytes, or more kept than a quarter of the text), and the reader then takes the whole
    // text. Each look starts the next.
    std::optional<TextEdits> TakeTextEdits();
    // The reader has just taken the whole text: the changes count from here.
    void FollowTextEditsFromHere();

    QString Language() const { return m_language; }
    void SetLanguage(const QString &name);
    bool LineNumbering() const { return m_lineNumbering; }
    void SetLineNumbering(bool on);
    bool DisplayWhitespace() const { return m_displayWhitespace; }
    void SetDisplayWhitespace(bool on);
    bool ColorSyntax() const { return m_colorSyntax; }
    void SetColorSyntax(bool on);
    // 0 keeps no undo at all; any other value keeps every step.
    int UndoLimit() const { return m_undoLimit; }
    void SetUndoLimit(int limit);
    int TabSize() const { return m_tabSize; }
    void SetTabSize(int size);
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &name);
    double FontSize() const { return m_fontSize; }
    void SetFontSize(double points);
    // "Terminal" 9, or the system's fixed-pitch family where no Terminal font is installed.
    void SetTerminalFont();
    // Colours are Windows colour references, 0x00BBGGRR. Unknown items: 0 and false.
    int GetColor(int item) const;
    bool SetColor(int item, int colour);
    // The selected text and its background (items 16 and 17): a pair set here is painted as it stands,
    // whatever it is; KeepDesktopSelection sets the starting pair (red on black) and shows the
    // desktop's own selection look instead.
    void PaintSelection(int colour, int back);
    void KeepDesktopSelection();
    bool SelectionPainted() const { return m_selectionPainted; }
    // 0 normal, 1 bold, 2 italic, 3 bold italic.
    int GetFontStyle(int item) const;
    bool SetFontStyle(int item, int style);
    // -1 marks no line.
    int HighlightedLine() const { return m_highlightedLine; }
    void SetHighlightedLine(int line);

    // The appearance setters called during its life reach each editor's window once, at its end: a
    // colour scheme is some thirty settings, and each reaching the window restyles it whole.
    class AppearanceBatch {
    public:
        explicit AppearanceBatch(std::vector<EditorControl *> editors);
        ~AppearanceBatch();
        AppearanceBatch(const AppearanceBatch &) = delete;
        AppearanceBatch &operator=(const AppearanceBatch &) = delete;

    private:
        std::vector<EditorControl *> m_editors;
    };

    // One numbered command; false for a number that is no command.
    bool ExecuteCmd(int command, const QVariant &data = QVariant());
    bool ExecuteCmd(EditorCommand command, const QVariant &data = QVariant()) { return ExecuteCmd(int(command), data); }
    // Searches for the global find text with the global options; selects the match.
    bool FindNext(bool forward);
    // Replaces every match in the text or in the selection as one undo step; the count of them.
    int ReplaceAll(bool inSelection);
    // Replaces the selection when it is a match, then finds the next one; true when there is one.
    bool ReplaceCurrent();
    // Why the last find or replace could not search at all (a regular expression that is not valid),
    // or stopped (a line that needs more of the pattern than the engine allows), so that a caller
    // tells the user that and not "not found"; "" when it searched.
    QString FindError() const { return m_findError; }
    // The line (from 1) where the last find or replace stopped at the engine's limits; 0 when none.
    int FindStoppedAtLine() const { return m_findStoppedLine; }

    // The completion list: asks the owner to fill it; true when it is to be shown.
    bool RequestCodeList();
    void CodeListCharTyped(QChar c);
    void ChooseCodeListItem(int number);
    const CodeList &CurrentCodeList() const { return m_codeList; }

    // The window side; an editor without a window has none.
    virtual QWidget *Widget() { return nullptr; }
    virtual void SetFocus() {}

protected:
    // The primitives of a kind of editor. Positions handed in are valid.
    virtual int rawLineCount() const = 0;
    virtual QString rawLine(int line) const = 0;
    virtual int rawLineLength(int line) const { return int(rawLine(line).size()); }
    virtual QString rawText() const = 0;
    virtual QByteArray rawTextUtf8() const { return rawText().toUtf8(); }
    virtual qsizetype rawLengthUtf8() const { return rawTextUtf8().size(); }
    virtual QByteArray rawRangeUtf8(qsizetype position, qsizetype length) const { return rawTextUtf8().mid(position, length); }
    // Replaces the text between two positions; other positions move as the text around them moves.
    virtual void rawReplace(EditorPosition from, EditorPosition to, const QString &text) = 0;
    // The whole text anew, in UTF-8, with no undo history.
    virtual void rawLoad(QByteArrayView utf8) = 0;
    // The same from a prepared document, taken whole; false when it is of another kind of editor.
    virtual bool rawAdopt(PreparedDocument &) { return false; }
    virtual EditorPosition rawAnchor() const = 0;
    virtual EditorPosition rawCaret() const = 0;
    virtual void rawSetSelection(EditorPosition anchor, EditorPosition caret, bool makeVisible) = 0;
    // Shows a column selection between two corners; an editor without blocks shows a plain one.
    virtual void rawSetColumnSelection(EditorPosition anchor, EditorPosition caret) { rawSetSelection(anchor, caret, true); }
    virtual void rawBeginUndoGroup() = 0;
    virtual void rawEndUndoGroup() = 0;
    virtual void rawUndo() = 0;
    virtual void rawRedo() = 0;
    virtual void rawSetUndoCollection(bool on) = 0;
    // Whether the window's own editing (typing, its key commands) may change the text; the contract's
    // own operations ask ReadOnly() themselves.
    virtual void rawSetReadOnly(bool) {}
    // The save point of the undo history: set at the text now, and whether the text is at it.
    virtual void rawSetSavePoint() = 0;
    virtual bool rawAtSavePoint() const = 0;
    virtual int rawPageLines() const = 0;
    // Language, colours, fonts or switches changed.
    virtual void appearanceChanged() {}
    // Only the highlighted line changed (the caret moved): cheap, as it happens on every key.
    virtual void highlightChanged() {}
    // The go-to-line prompt (a line from 0, none when cancelled) and the find and replace dialog, where
    // the process's seams do not answer: the in-memory buffer has no window to show them over.
    virtual std::optional<int> promptLineNumber() { return std::nullopt; }
    virtual void showFindDialog(bool replace) {}

    // A kind of editor calls these when its text or selection changed by other ways (typing, mouse).
    // One that knows a change's place in UTF-8 bytes tells it first: an insertion told before it
    // happens, without its bytes (`inserted` null), has them read once it is done. A change that
    // comes without this cannot be followed.
    void noteTextEdit(qsizetype position, qsizetype removed, qsizetype insertedLength, const char *inserted);
    // Reads the bytes of an insertion told before it happened; a kind of editor calls it before it
    // changes how it tells changes, as the next change may then be told after it is done.
    void fillTextInsertion();
    void noteTextChanged();
    void noteSelectionChanged();
    // The undo history reached or left its save point.
    void noteSavePointChanged();

    const CompiledLanguage *compiledLanguage() const { return m_compiledLanguage.get(); }

private:
    std::optional<int> askLineNumber();
    void askFind(bool replace);
    // One undo step for the changes of its lifetime.
    class SeriesGuard {
    public:
        explicit SeriesGuard(EditorControl &editor) : m_editor(editor) { m_editor.beginSeries(); }
        ~SeriesGuard() { m_editor.endSeries(); }
        SeriesGuard(const SeriesGuard &) = delete;
        SeriesGuard &operator=(const SeriesGuard &) = delete;

    private:
        EditorControl &m_editor;
    };

    void changeAppearance();
    EditorPosition clamp(EditorPosition p) const;
    EditorPosition endOfText() const;
    int lineLength(int line) const { return rawLineLength(line); }
    QString textBetween(EditorPosition from, EditorPosition to) const;
    void edit(EditorPosition from, EditorPosition to, const QString &text);
    void select(EditorPosition anchor, EditorPosition caret, bool makeVisible = true);
    bool columnSelectionActive() const;
    void removeColumnSelection();
    void moveCaret(EditorPosition to, bool extend, bool keepColumn = false);
    void moveVertically(int lines, bool extend);
    void beginSeries();
    void endSeries();
    void squeezeSeries();
    // Runs a change that empties the undo history (undo, redo, a load) with an open series closed
    // around it: the group would vanish with the history and its end would find none.
    void outsideSeries(const std::function<void()> &change);
    void loadWhole(const TextFileForm &form, const QByteArray &bytes, const std::function<void()> &load);
    bool runCommand(int command, const QVariant &data);
    bool deleteLineText(int line);
    void cutOrCopy(bool cut, bool append);
    void pasteClipboard();
    void swapWords();
    void swapCharacters();
    void goToLine(int line);
    EditorPosition charRightOf(EditorPosition p) const;
    EditorPosition charLeftOf(EditorPosition p) const;
    EditorPosition wordRightOf(EditorPosition p) const;
    EditorPosition wordLeftOf(EditorPosition p) const;
    EditorPosition paragraphUpOf(EditorPosition p) const;
    EditorPosition paragraphDownOf(EditorPosition p) const;
    // The find text as a pattern of the global options; none, with the reason kept, when it is none.
    std::optional<EditorRegex> findPattern();
    bool findNextRegex(bool forward, const EditorRegex &regex);
    void clearFindFault();
    void noteFindStopped(int line);

    EditorGlobals &m_globals;
    QString m_language;
    std::shared_ptr<const CompiledLanguage> m_compiledLanguage;
    bool m_modified = false;
    // Modified whatever the save point says: marked so, or changed while no undo history is kept.
    bool m_modifiedOffHistory = false;
    bool m_loading = false;
    TextFileForm m_form;
    QByteArray m_keptBytes;  // the file's bytes while it is no text: what a save writes
    int m_seriesDepth = 0;
    // Changes made since the open series began or was last squeezed; past the limit the next edit
    // squeezes it first.
    int m_seriesChanges = 0;
    static constexpr int SeriesChangesKept = 4096;
    int m_preferredColumn = -1;  // column kept by moves up and down
    EditorPosition m_reportedAnchor, m_reportedCaret;
    CodeList m_codeList;

    bool m_lineNumbering = false, m_displayWhitespace = false, m_colorSyntax = true;
    int m_undoLimit = -1;
    int m_tabSize = 4;
    QString m_fontName = QStringLiteral("Monospace");
    double m_fontSize = 10;
    std::array<int, EditorColourItemCount> m_colours;
    bool m_selectionPainted = false;
    std::array<int, EditorStyleItemCount> m_fontStyles{};
    int m_highlightedLine = -1;
    // The column selection last set, and the selection the editor showed for it: it stands while that
    // selection does.
    bool m_columnSelection = false;
    EditorRange m_columnRange;
    EditorPosition m_columnAnchor, m_columnCaret;
    int m_appearanceBatches = 0;
    quint64 m_textVersion = 0;  // grows with every change of the text
    // The changes since the reader's last look, while they can be told: the length of the text they
    // lead to, and how much they may keep before the whole text is the cheaper copy.
    struct EditLog {
        bool following = false;
        bool told = false;      // the change being noted was told in bytes
        bool unfilled = false;  // the last edit is an insertion whose bytes are still to be read
        TextEdits kept;
        qsizetype length = 0;
        qsizetype limit = 0;
    };
    EditLog m_editLog;
    QString m_findError;
    int m_findStoppedLine = 0;
    bool m_appearanceDue = false;
    bool m_highlightDue = false;
};

// Runs `work` as one undo step of `editor`, whatever the work does to its text and history; a
// macro run from the main window is one.
void RunAsOneUndoStep(EditorControl &editor, const std::function<void()> &work);

// Where a text inserted at `from` ends; CR LF, CR and LF each end a line.
EditorPosition InsertionEnd(EditorPosition from, const QString &text);

// Clipboard text for cut, copy and paste: the system clipboard when there is a GUI application,
// else one text of the process.
QString EditorClipboardText();
void SetEditorClipboardText(const QString &text);
void ClearEditorClipboard();

// A character of a word, for word moves, the current word and whole-word finds.
inline bool IsEditorWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
