// The find and replace dialog and the go-to-line prompt, built in code.
#include "EditorDialogs.h"

#include "EditorControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The top-level window that holds the editor, so that a dialog opens over the whole window;
// without a widget the dialog gets no parent.
QWidget *dialogParent(EditorControl &editor)
{
    return editor.Widget() ? editor.Widget()->window() : nullptr;
}

}

// Estimates the title bar's width in pixels: the title's width in bold, six line heights and 40
// more. A title 150 wide at a font height of 16 gives 150 + 96 + 40 = 286.
int GotoLineTitleRoom(const QString &title, const QFont &font)
{
    // Title bars write in bold; the window's icon and its three buttons take the rest.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 6 * metrics.height() + 40;
}

// Returns the line counted from 0, or nothing when the prompt is cancelled: entering 12 returns
// 11.
std::optional<int> AskLineNumber(EditorControl &editor)
{
    // The user counts lines from 1, as the line numbers beside the text do.
    QInputDialog dialog(dialogParent(editor));
    dialog.setObjectName(QStringLiteral("dlgGotoLine"));
    dialog.setWindowTitle(QStringLiteral("Goto Line Number"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, editor.LineCount());
    // Set after the range, because a spin box clamps a value to the range it has at that moment.
    dialog.setIntValue(editor.GetSel().startLine + 1);
    dialog.setLabelText(QStringLiteral("Line number (1 - %1):").arg(editor.LineCount()));
    // Wide enough for its whole title beside the title bar's icon and buttons. The dialog's layout
    // decides its least size, so the room is given to the label it holds.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setMinimumWidth(GotoLineTitleRoom(dialog.windowTitle(), QApplication::font(&dialog)) - 2 * 11);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.intValue() - 1;
}

// Runs modally and returns once the dialog is closed; the texts and options last searched with
// stay in the editor's globals.
void ShowFindDialog(EditorControl &editor, bool replace)
{
    frmFind dialog(editor, replace, dialogParent(editor));
    dialog.exec();
}

// createControls must run first, as everything after it uses the controls. The start values come
// from the globals, and changes go back there only through takeTexts, when a button other than
// Close is clicked.
frmFind::frmFind(EditorControl &editor, bool replace, QWidget *parent)
    : QDialog(parent), m_editor(editor)
{
    setObjectName(replace ? QStringLiteral("frmReplace") : QStringLiteral("frmFind"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    createControls(replace);
    fillHistories();
    // A selection within one line is what the user most likely wants to find.
    const QString selected = editor.SelText();
    const bool oneLine = !selected.contains(u'\n') && !selected.contains(u'\r');
    // An empty selection or one across lines falls back to the last find text.
    cmbFind->setEditText(!selected.isEmpty() && oneLine ? selected : editor.Globals().FindText);
    if (cmbReplace)
        cmbReplace->setEditText(editor.Globals().ReplaceText);
    chkMatchCase->setChecked(editor.Globals().Options.matchCase);
    chkWholeWord->setChecked(editor.Globals().Options.wholeWord);
    chkWrapAround->setChecked(editor.Globals().Options.wrapAround);
    chkRegularExpression->setChecked(editor.Globals().Options.regularExpression);
}

// The replace box and its buttons are made only for replacing, so other methods test cmbReplace
// before using it.
void frmFind::createControls(bool replace)
{
    auto *grid = new QGridLayout;
    auto newCombo = [this](const char *name) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        // Keeps Enter from adding the typed text to the list, which fillHistories alone fills.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(30);
        return combo;
    };
    cmbFind = newCombo("cmbFind");
    grid->addWidget(new QLabel(QStringLiteral("Find what:"), this), 0, 0);
    grid->addWidget(cmbFind, 0, 1);
    if (replace) {
        cmbReplace = newCombo("cmbReplace");
        grid->addWidget(new QLabel(QStringLiteral("Replace with:"), this), 1, 0);
        grid->addWidget(cmbReplace, 1, 1);
    }
    auto newCheck = [this](const char *name, const QString &caption) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    chkMatchCase = newCheck("chkMatchCase", QStringLiteral("Match case"));
    chkWholeWord = newCheck("chkWholeWord", QStringLiteral("Whole word"));
    chkWrapAround = newCheck("chkWrapAround", QStringLiteral("Wrap around"));
    chkRegularExpression = newCheck("chkRegularExpression", QStringLiteral("Regular Expression"));
    chkRegularExpression->setToolTip(QStringLiteral("The text is a pattern, searched for within each line; "
                                                    "\\1 to \\9 in the replacement put back its groups"));
    auto *options = new QVBoxLayout;
    options->addWidget(chkMatchCase);
    options->addWidget(chkWholeWord);
    options->addWidget(chkWrapAround);
    options->addWidget(chkRegularExpression);
    grid->addLayout(options, 2, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    grid->addWidget(lblStatus, 3, 0, 1, 2);

    auto *buttons = new QVBoxLayout;
    auto newButton = [this, buttons](const char *name, const QString &caption, void (frmFind::*slot)()) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default, so a focused one would take Enter; switched
        // off, Enter stays with the default button, Find Next.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    newButton("cmdFindNext", QStringLiteral("Find Next"), &frmFind::cmdFindNext_Click)->setDefault(true);
    if (replace) {
        newButton("cmdReplace", QStringLiteral("Replace"), &frmFind::cmdReplace_Click);
        newButton("cmdReplaceAll", QStringLiteral("Replace All"), &frmFind::cmdReplaceAll_Click);
    } else {
        newButton("cmdFindPrevious", QStringLiteral("Find Previous"), &frmFind::cmdFindPrevious_Click);
    }
    // A pointer to a member of the base class converts to one of frmFind, so the same helper
    // serves here.
    newButton("cmdClose", QStringLiteral("Close"), &QDialog::reject);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

// Must run before each search or replacement, since the editor reads the texts and options from
// the globals.
void frmFind::takeTexts()
{
    EditorGlobals &globals = m_editor.Globals();
    globals.FindText = cmbFind->currentText();
    if (cmbReplace)
        globals.ReplaceText = cmbReplace->currentText();
    // The values go by position, and as all are bool, a swapped pair would still compile.
    globals.Options = {chkMatchCase->isChecked(), chkWholeWord->isChecked(), chkWrapAround->isChecked(),
                       chkRegularExpression->isChecked()};
}

void frmFind::fillHistories()
{
    // Clearing and refilling a combo box changes its edit text too, so the typed text is saved
    // first and put back last.
    const auto refill = [](QComboBox *combo, const QString &history) {
        const QString text = combo->currentText();
        combo->clear();
        // Splitting an empty string gives one empty entry, which would show as a blank line in the
        // list.
        if (!history.isEmpty())
            combo->addItems(history.split(u'\n'));
        combo->setEditText(text);
    };
    refill(cmbFind, m_editor.Globals().FindHistory());
    if (cmbReplace)
        refill(cmbReplace, m_editor.Globals().ReplaceHistory());
}

// Success passes an empty text, which clears the message of an earlier search.
void frmFind::report(bool found)
{
    report(found ? QString() : QStringLiteral("The text was not found."));
}

// A pattern that could not be searched with says so, never "not found".
void frmFind::report(const QString &outcome)
{
    // The editor clears its fault at the start of each search or replacement, so this one belongs
    // to the call just made.
    const QString fault = m_editor.FindError();
    // Tested first, because a stopped search sets the error text as well and would otherwise be
    // called an invalid pattern. The line counts from 1, so a stop in the very first line also
    // passes.
    if (m_editor.FindStoppedAtLine() > 0)
        lblStatus->setText(QStringLiteral("The search stopped: %1.").arg(fault));
    else
        lblStatus->setText(fault.isEmpty() ? outcome : QStringLiteral("Not a valid regular expression: %1.").arg(fault));
    // The search may have recorded a new text.
    fillHistories();
}

void frmFind::cmdFindNext_Click()
{
    takeTexts();
    report(m_editor.FindNext(true));
}

void frmFind::cmdFindPrevious_Click()
{
    takeTexts();
    report(m_editor.FindNext(false));
}

// ReplaceCurrent replaces the selection only if it is itself a match, then searches on; its result
// tells whether a next match was found, not whether anything was replaced.
void frmFind::cmdReplace_Click()
{
    takeTexts();
    report(m_editor.ReplaceCurrent());
}

void frmFind::cmdReplaceAll_Click()
{
    takeTexts();
    // Works on the whole text, whatever is selected. An invalid pattern or a stopped search also
    // gives 0, with nothing replaced, and report then shows the fault instead of this outcome.
    const int count = m_editor.ReplaceAll(false);
    report(count == 0 ? QStringLiteral("The text was not found.") : QStringLiteral("%1 replaced.").arg(count));
}
