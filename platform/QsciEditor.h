// The editor control over QsciScintilla: every document tab, the scratch buffer and the macro
// editor's editors.
#pragma once
#include "EditorControl.h"

#include <Qsci/qsciscintilla.h>

class ConfLexer;

class QsciEditor : public QsciScintilla, public EditorControl {
    Q_OBJECT
public:
    explicit QsciEditor(EditorGlobals &globals = TheEditorGlobals(), QWidget *parent = nullptr);

    QWidget *Widget() override { return this; }
    void SetFocus() override { setFocus(); }

    // Shows the completion list when its owner fills it (also on Ctrl+Space).
    void ShowCodeList();

protected:
    int rawLineCount() const override;
    QString rawLine(int line) const override;
    QString rawText() const override;
    void rawReplace(EditorPosition from, EditorPosition to, const QString &text) override;
    void rawLoad(const QByteArray &utf8) override;
    EditorPosition rawAnchor() const override;
    EditorPosition rawCaret() const override;
    void rawSetSelection(EditorPosition anchor, EditorPosition caret, bool makeVisible) override;
    void rawSetColumnSelection(EditorPosition anchor, EditorPosition caret) override;
    void rawBeginUndoGroup() override;
    void rawEndUndoGroup() override;
    void rawUndo() override;
    void rawRedo() override;
    void rawSetUndoCollection(bool on) override;
    int rawPageLines() const override;
    void appearanceChanged() override;

    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    long bytePosition(EditorPosition p) const;
    EditorPosition positionOf(long bytes) const;
    QByteArray bytesBetween(long start, long end) const;
    void updateLineNumberWidth();
    void onCodeListSelection(const char *selection);
    void releaseMenuShortcuts();

    ConfLexer *m_lexer;
    const CompiledLanguage *m_styledLanguage = nullptr;
    bool m_styledColour = true;
    int m_highlightMarkerLine = -1;
};
