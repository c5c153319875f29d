// The main window's menu entries of the configuration tools.
#include "ConfTools.h"

#include "FileListBox.h"
#include "QsciEditor.h"
#include "ToolbarArt.h"
#include "TextFunctions_conf.h"
#include "a__Variables.h"
#include "frmComment.h"
#include "frmmain.h"

#include <QProgressBar>

namespace {

// The main window's progress bar over its status bar.
class WindowProgress : public ToolProgress {
public:
    explicit WindowProgress(frmmain &window) : m_window(window) {}
    void Show(int maximum) override { m_window.ShowProgressBar(maximum, 0); }
    // The bar itself holds the count: each step reads its value and writes it back plus one.
    // QProgressBar ignores a value outside its range, so steps past the maximum leave it where it
    // stands.
    void Step() override { m_window.progressBar()->setValue(m_window.progressBar()->value() + 1); }
    void Hide() override { m_window.progressBar()->hide(); }

private:
    // Held by reference only; each handler builds its WindowProgress on the stack, so it lives no
    // longer than one run of a tool.
    frmmain &m_window;
};


}

// Only registers the handlers; no tool runs here. They keep references to the window and its state
// after this returns, so both must outlive them, and an entry may run only while there is a
// current editor to dereference.
void InstallConfToolsCommands(frmmain &window)
{
    AppGlobals &g = window.state();
    // Each entry acts on the editor of the tab that is current when it runs.
    const auto editor = [&window]() -> EditorControl & { return *window.currentEditor(); };
    window.setCommandHandler(QStringLiteral("mnuRNDErrorCheck"), [&window, &g, editor] {
        WindowProgress progress(window);
        MiscFunctions::CheckConfSyntax(
            g, editor(), [&window](const QString &name) { return window.FileListContains(name) == 999; }, progress);
    });
    window.setCommandHandler(QStringLiteral("mnuCommentSel"), [&window, editor] {
        WindowProgress progress(window);
        TextFunctions::CommentSelectedLines(editor(), progress);
    });
    window.setCommandHandler(QStringLiteral("mnuUnCommentSel"), [&window, editor] {
        WindowProgress progress(window);
        TextFunctions::UncommentSelectedLines(editor(), progress);
    });
    window.setCommandHandler(QStringLiteral("mnuTidyup"), [&window, &g, editor] {
        WindowProgress progress(window);
        TextFunctions::TidyUp(g, editor(), progress);
    });
    // The helper is captured by value because it is a local that is gone when the entry runs; the
    // copy still asks the window for its current tab each time.
    window.setCommandHandler(QStringLiteral("mnuSelectEleBlock"), [editor] { TextFunctions::SelectElementBlock(editor()); });
    window.setCommandHandler(QStringLiteral("mnuSelectBetween"),
                             [&g, editor] { TextFunctions::SelectBetweenSeparators(g, editor()); });
    window.setCommandHandler(QStringLiteral("mnuFinishEle"), [&g, editor] { TextFunctions::QuickElement(g, editor(), 0, 0); });
    window.setCommandHandler(QStringLiteral("mnuExtraHeadline"),
                             [&window, editor] { MiscFunctions::MakeHeadline(editor(), &window); });
    window.setCommandHandler(QStringLiteral("mnuComment"), [&window, &g, editor] {
        // Built anew each time the dialog opens. The cells count from 1, so the list's index 0
        // holds picture 1 and the last cell is included.
        QList<QIcon> pictures;
        for (int i = 1; i <= TextFunctions::SeparatorIconCells; ++i)
            pictures.append(GotoPicture(i));
        // The editor is looked up once, here, and the dialog works on that one until it closes. As
        // a stack object it is destroyed when the handler ends, before its parent window could
        // delete it.
        frmComment dialog(g, editor(), pictures, &window);
        dialog.exec();
    });
}
