// Handlers of the document editors' events.
#include "EditorEvents.h"

#include "CodeList.h"
#include "EditorCommand.h"
#include "EditorControl.h"
#include "EditorHelpers.h"
#include "KeyCodes.h"
#include "MessageCatalogue.h"
#include "QsciEditor.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QMenu>
#include <QTimer>

namespace {

void showPreviewResult(MessageBoxFields &box, int result)
{
    switch (result) {
    case -1:
        ShowMessage(box, 40);
        break;
    case -2:
        ShowMessage(box, 34);
        break;
    case -3:
        ShowMessage(box, 42);
        break;
    default:
        break;
    }
}

}

bool FillCodeList(const UserSettings &settings, const ModeLanguageTables &languages, DocumentMode mode,
                  const EditorControl &editor, CodeList &list)
{
    if (mode != Text) {
        for (int k = 0; k < 4; ++k) {
            if (settings.AutoCompleteTemplate[k] != 1)
                continue;
            const QStringList &words = languages.KeywordArrays[mode].Lists[k];
            for (qsizetype i = 1; i < words.size(); ++i)
                if (words[i] != QLatin1String("*:none:*"))
                    list.AddItem(words[i]);
        }
    }
    const QString word = editor.CompletionWord();
    int selected = 0;
    for (int n = 1; n <= list.ItemCount() && selected == 0; ++n)
        if (list.ItemText(n).left(word.size()).compare(word, Qt::CaseInsensitive) == 0)
            selected = n;
    list.SetSelectedItem(selected);
    return true;
}

// The typed start of the word left of the caret gives way to a choice that begins with it, in any case
// (the list matches so); any other choice goes in after it.
void InsertCodeListChoice(EditorControl &editor, const CodeList &list)
{
    const EditorRange caret = editor.GetSel(true);
    editor.SetSel(EditorRange{caret.startLine, editor.CompletionWordStart(), caret.startLine, caret.startColumn}, false);
    const QString item = list.ItemText(list.SelectedItem());
    if (!item.startsWith(editor.SelText(), Qt::CaseInsensitive))
        editor.ExecuteCmd(int(EditorCommand::WordRight));
    editor.ReplaceSel(item);
    editor.ExecuteCmd(int(EditorCommand::WordRight));
}

void txt_MouseUp(frmmain &window, int index, int button, int shift)
{
    const DocumentMode mode = window.documents().currentMode();
    window.HidePopupLists();
    const bool alt = shift == ClassicShift::Alt || shift == (ClassicShift::Alt | ClassicShift::Ctrl);
    if (button == ClassicMouse::Right && shift == 0) {
        window.timer(QStringLiteral("trmPopTimer"))->start();
        return;
    }
    if (mode == Graphics && button == ClassicMouse::Middle && alt) {
        window.runCommand(Cmd::mnuEditEdCom);
        return;
    }
    if (button == ClassicMouse::Right && alt) {
        window.timer(QStringLiteral("popup2"))->start();
        return;
    }
    if (button == ClassicMouse::Left && alt && mode >= Graphics && mode <= Music)
        window.PreviewElement(index, true);
}

void frmmain::PreviewElement(int tab, bool quickPreview)
{
    if (!m_elementPicker)
        return;
    m_g.QuickPreviewMode = quickPreview;
    showPreviewResult(m_g, m_elementPicker->PreviewElementAtCaret(tab));
}

void frmmain::connectEditorEvents()
{
    // A change may add or remove lines without moving the caret (a new element, a macro, a restored
    // text): the line count shown follows once the change is done, when it differs.
    QTimer *statusLines = timer(QStringLiteral("tmrStatusLines"));
    statusLines->setSingleShot(true);
    connect(statusLines, &QTimer::timeout, this, [this] {
        QsciEditor *editor = currentEditor();
        if (!m_g.StartupPending && StatusLineCount(*this) != TextLineCount(*editor))
            UpdateStatusBar(*this, *editor);
    });
    forEveryEditor([this, statusLines](int i, QsciEditor &made) {
        QsciEditor *editor = &made;
        editor->Events.SelChange = [this, editor] {
            if (currentEditor()->isVisible() || !isVisible())
                UpdateStatusBar(*this, *editor);
        };
        editor->Events.ModifiedChange = [this, editor, i] {
            if (m_g.InsertingHeader && editor->Modified())
                editor->SetModified(false);
            m_documents->modifiedChanged(i);
            if (m_recovery && editor->Modified())
                m_recovery->DocumentChanged();
            else if (m_recovery)
                m_recovery->DocumentSettled(i);
        };
        // A loaded or new text is no unsaved work: recovery looks at the tabs only once one holds some
        // (the first change after a save may be reported before the text counts as modified).
        editor->Events.TextChange = [this, editor, statusLines] {
            if (m_recovery && editor->Modified())
                m_recovery->DocumentChanged();
            if (!statusLines->isActive())
                statusLines->start();
        };
        editor->Events.MouseUp = [this, i](int button, int shift, int, int) { txt_MouseUp(*this, i, button, shift); };
        editor->Events.CodeListRequested = [this, editor](CodeList &list) { return FillCodeList(m_g, m_g, m_documents->currentMode(), *editor, list); };
        editor->Events.CodeListChar = [editor](CodeList &list, QChar) {
            list.SetSelectedItem(list.FindString(editor->CompletionWord()));
        };
        editor->Events.CodeListSelMade = [editor](CodeList &list) { InsertCodeListChoice(*editor, list); };
    });
    // Popups wait for the mouse event to return.
    QTimer *editMenu = timer(QStringLiteral("trmPopTimer"));
    editMenu->setSingleShot(true);
    connect(editMenu, &QTimer::timeout, this, [this] { menu(Cmd::mnuEdit)->popup(QCursor::pos()); });
    QTimer *animation = timer(QStringLiteral("popup2"));
    animation->setSingleShot(true);
    connect(animation, &QTimer::timeout, this, [this] {
        PreviewElement(currentTab(), false);
        currentEditor()->setFocus();
    });
}
