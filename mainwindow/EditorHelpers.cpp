// The status bar's cursor panel, caret placing and bulk-change redraw switching.
#include "EditorHelpers.h"

#include "EditorControl.h"
#include "QsciEditor.h"
#include "StatusPanel.h"
#include "a__Variables.h"
#include "frmmain.h"

#include <QLabel>
#include <QTabWidget>
#include <optional>

int TextLineCount(const EditorControl &editor)
{
    const int count = editor.LineCount();
    // Lines count from 0 here, so count - 1 is the last. Text "a", break, "b", break has 3 lines
    // with the last empty and gives 2; a single empty line gives 0.
    return editor.GetLine(count - 1).isEmpty() ? count - 1 : count;
}

QString StatusCursorText(const EditorControl &editor)
{
    const EditorRange sel = editor.GetSel(true);
    const int selX = qMax(0, sel.endColumn - sel.startColumn);
    const int selY = qMax(0, sel.endLine - sel.startLine);
    return QStringLiteral("X:%1    Y:%2    Lines:%3    Sel X:%4    Sel Y:%5    Sel:%6     ")
        .arg(sel.startColumn)
        .arg(sel.startLine)
        .arg(TextLineCount(editor))
        .arg(selX)
        .arg(selY)
        .arg(editor.SelLength());
}

// The panel keeps the count it shows, so that a change of the text can tell whether it moved.
void UpdateStatusBar(frmmain &window, EditorControl &editor)
{
    editor.SetHighlightedLine(editor.GetSel(true).startLine);
    StatusPanel *panel = window.statusPanel(2);
    panel->setNumbersText(StatusCursorText(editor));
    panel->setProperty("lineCount", TextLineCount(editor));
}

int StatusLineCount(const frmmain &window)
{
    // A property never set reads as 0, so this answers 0 until UpdateStatusBar has run once.
    return window.statusPanel(2)->property("lineCount").toInt();
}

void UpdateKeyPanels(frmmain &window)
{
    const auto show = [](QLabel *panel, const char *text, std::optional<bool> on) {
        panel->setText(on ? QLatin1String(text) : QLatin1String());
        panel->setEnabled(on.value_or(true));
    };
    const QsciEditor *editor = window.txt(window.selectedTab());
    const KeyboardLocks locks = window.desktop().ReadLockKeys();
    show(window.statusPanel(4), "INS", !editor->overwriteMode());
    show(window.statusPanel(5), "CAPS", locks.CapsLock);
    show(window.statusPanel(6), "NUM", locks.NumLock);
}

bool SetEditorSelection(EditorControl &editor, int column, int line)
{
    // The parameters come column first, but EditorRange takes the line first; swapping them would
    // still compile.
    return editor.SetSel(EditorRange{line, column, line, column}, false);
}

bool SetEditorSelectionRange(EditorControl &editor, const EditorRange &range)
{
    return editor.SetSel(range, true);
}

void SetEditorRedraw(frmmain &window, const QString &target, bool visible)
{
    QWidget *editor = nullptr;
    if (target == QLatin1String("test"))
        editor = window.macroOutputEditor();
    // Also reached for "test" while there is no output editor. The editor is looked up anew on
    // each call, so the current tab must stay the same between hiding and showing, or the hidden
    // editor is not the one shown again.
    if (!editor)
        editor = window.currentEditor();
    if (visible) {
        editor->show();
        editor->setUpdatesEnabled(true);
    } else {
        editor->setUpdatesEnabled(false);
        editor->hide();
    }
}
