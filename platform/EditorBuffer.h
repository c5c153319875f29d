// A plain in-memory editor with every operation of the editor control, for the macro language and
// the tests: the same contract, no window.
#pragma once
#include "EditorControl.h"

#include <QStringList>
#include <vector>

class EditorBuffer : public EditorControl {
public:
    explicit EditorBuffer(EditorGlobals &globals = TheEditorGlobals());

    // Lines that a page up or down moves, as a window of that many lines would.
    static constexpr int PageLines = 20;

protected:
    int rawLineCount() const override { return int(m_lines.size()); }
    QString rawLine(int line) const override { return m_lines[line]; }
    QString rawText() const override { return m_lines.join(LineBreak()); }
    void rawReplace(EditorPosition from, EditorPosition to, const QString &text) override;
    void rawLoad(QByteArrayView utf8) override;
    EditorPosition rawAnchor() const override { return m_anchor; }
    EditorPosition rawCaret() const override { return m_caret; }
    void rawSetSelection(EditorPosition anchor, EditorPosition caret, bool makeVisible) override;
    void rawBeginUndoGroup() override;
    void rawEndUndoGroup() override;
    void rawUndo() override;
    void rawRedo() override;
    void rawSetUndoCollection(bool on) override;
    void rawSetSavePoint() override;
    bool rawAtSavePoint() const override;
    int rawPageLines() const override { return PageLines; }

private:
    struct Change {
        EditorPosition from;
        QString removed, inserted;
    };
    using Step = std::vector<Change>;

    void replace(EditorPosition from, EditorPosition to, const QString &text);
    void replay(const Step &step, bool backwards);

    QStringList m_lines{QString()};
    EditorPosition m_anchor, m_caret;
    std::vector<Step> m_undo, m_redo;
    Step m_group;
    // Groups nest as the editor component's do; a load or a switch of undo collection drops them all.
    int m_groupDepth = 0;
    bool m_collect = true;
    // The undo depth of the saved text; Unreachable once the steps that led back to it are gone.
    static constexpr size_t Unreachable = size_t(-1);
    size_t m_savePoint = 0;
};
