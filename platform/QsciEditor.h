// The editor control over QsciScintilla: every document tab, the scratch buffer and the macro
// editor's editors.
#pragma once
#include "EditorControl.h"
#include "PreparedDocument.h"

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <memory>
#include <utility>

class ConfLexer;
class AssistiveClients;

class QsciEditor : public QsciScintilla, public EditorControl {
    Q_OBJECT
public:
    explicit QsciEditor(EditorGlobals &globals = TheEditorGlobals(), QWidget *parent = nullptr);
    ~QsciEditor() override;

    QWidget *Widget() override { return this; }
    void SetFocus() override { setFocus(); }

    // Makes empty documents of this editor's kind, each to be filled with about `bytes` of text and
    // taken whole by an editor (see FileReadAhead). The maker itself is made on the thread of the
    // windows (a document comes from an editor); a document may then be made on any one thread at a
    // time, so that a worker and not the windows' thread lays out the buffers of a long text. Copies
    // share one maker, which goes with the last of them: that one is dropped on the windows' thread.
    class DocumentMaker {
    public:
        DocumentMaker();
        std::unique_ptr<PreparedDocument> operator()(qint64 bytes) const;

    private:
        std::shared_ptr<const QsciScintillaBase> m_maker;
    };

    // Shows the completion list when its owner fills it (also on Ctrl+Space).
    void ShowCodeList();

protected:
    int rawLineCount() const override;
    QString rawLine(int line) const override;
    QString rawText() const override;
    QByteArray rawTextUtf8() const override;
    qsizetype rawLengthUtf8() const override;
    QByteArray rawRangeUtf8(qsizetype position, qsizetype length) const override;
    void rawReplace(EditorPosition from, EditorPosition to, const QString &text) override;
    void rawLoad(QByteArrayView utf8) override;
    bool rawAdopt(PreparedDocument &document) override;
    EditorPosition rawAnchor() const override;
    EditorPosition rawCaret() const override;
    void rawSetSelection(EditorPosition anchor, EditorPosition caret, bool makeVisible) override;
    void rawSetColumnSelection(EditorPosition anchor, EditorPosition caret) override;
    int rawLineLength(int line) const override;
    void rawBeginUndoGroup() override;
    void rawEndUndoGroup() override;
    void rawUndo() override;
    void rawRedo() override;
    void rawSetUndoCollection(bool on) override;
    void rawSetReadOnly(bool on) override { setReadOnly(on); }
    void rawSetSavePoint() override;
    bool rawAtSavePoint() const override;
    int rawPageLines() const override;
    void appearanceChanged() override;
    void highlightChanged() override;
    std::optional<int> promptLineNumber() override;
    void showFindDialog(bool replace) override;

    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class AssistiveClients;
    // The change reports Scintilla sends: what the editor needs, and what QScintilla turns into text
    // for assistive tools only while one listens.
    void fitChangeReports(bool listened);
    long bytePosition(EditorPosition p) const;
    EditorPosition positionOf(long bytes) const;
    QByteArray bytesBetween(long start, long end) const;
    const char *bytesAt(long start, long length) const;
    void noteChange(long position);
    void updateLineNumberWidth();
    void onCodeListSelection(const char *selection);
    void settleLoadedText();
    void releaseMenuShortcuts();

    ConfLexer *m_lexer;
    const CompiledLanguage *m_styledLanguage = nullptr;
    bool m_styledColour = true;
    int m_highlightMarkerLine = -1;
    // The first line a change touched since the marker was last placed: the marker moves with its
    // line as lines come and go, never above this one.
    int m_changedFromLine = -1;
    int m_lineNumberDigits = 0;
    // Anchor and caret in bytes when the window last painted.
    std::pair<long, long> m_selectionBytes{-1, -1};
    // A hidden editor (a macro's run editor) scrolls to its caret when it is shown again: scrolling
    // lays out the caret's line, which on a long line costs more than the edit itself.
    bool m_scrollWhenShown = false;
};
