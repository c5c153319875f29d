// The macro editor's menus: new, open and save of packages, and the resources inside the open one.
#include "frmMacroEdit.h"

#include "MacroPackage.h"
#include "MessageCatalogue.h"
#include "QsciEditor.h"
#include "Z_ModCmnDlg.h"
#include "modFSO.h"
#include "modZip.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// The open and save dialogs of packages start in the macro folder.
QString askPackagePath(QWidget *owner, const ProgramPaths &g, const QString &title, bool save)
{
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("Quarlind BASIC (*.qlb)|*.qlb");
    request.startFolder = g.MacroFolder;
    request.save = save;
    return Z_ModCmnDlg::ShowFileDialog(owner, request);
}

// A name typed without the packages' extension gets it: the macro tree and the Open dialog list
// ".qlb" files only.
QString withPackageExtension(const QString &path)
{
    // An empty path stays empty, so the callers can still tell a cancelled dialog. The test
    // ignores case: "a.QLB" is left alone, "a" and "a." both become "a.qlb", and "a.txt" becomes
    // "a.txt.qlb".
    if (path.isEmpty() || QFileInfo(path).suffix().compare(u"qlb", Qt::CaseInsensitive) == 0)
        return path;
    return path + (path.endsWith(u'.') ? QStringLiteral("qlb") : QStringLiteral(".qlb"));
}

// Compares two paths by their text after both are made absolute and cleaned, so "x/../a.qlb" and
// "a.qlb" in the same folder count as the same file. Neither file has to exist for this.
bool sameFile(const QString &a, const QString &b)
{
    const auto clean = [](const QString &path) {
        return QDir::cleanPath(QFileInfo(modFSO::ToInternalPath(path)).absoluteFilePath());
    };
    return clean(a) == clean(b);
}

}

void frmMacroEdit::createMenus()
{
    // Adds one action and names it. The window is the context of the connection, so the handler is
    // not called after the window is gone. The action is returned for the callers that change it
    // later.
    const auto entry = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // New, Open, Save, Save As and the resource commands go through whenIdle because they replace,
    // read or write the open package. Exit and the Edit menu run directly.
    entry(file, "mnuNew", QStringLiteral("&New"), [this] { whenIdle([this] { mnuNew_Click(); }); });
    entry(file, "mnuOpen", QStringLiteral("&Open..."), [this] { whenIdle([this] { mnuOpen_Click(); }); });
    m_mnusave = entry(file, "mnusave", QStringLiteral("Save"), [this] { whenIdle([this] { mnusave_Click(); }); });
    entry(file, "mnusaveas", QStringLiteral("Save &As..."), [this] { whenIdle([this] { mnusaveas_Click(); }); });
    file->addSeparator();
    entry(file, "mnuExit", QStringLiteral("E&xit"), [this] { close(); });

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The editors leave these keys to the main window's menus, so this window brings its own.
    static const struct {
        const char *name, *caption, *shortcut;
        EditorCommand command;
    } editing[] = {
        {"mnuUndo", "&Undo", "Ctrl+Z", EditorCommand::Undo},
        {"mnuRedo", "&Redo", nullptr, EditorCommand::Redo},
        {"mnuCut", "Cu&t", "Ctrl+X", EditorCommand::Cut},
        {"mnuCopy", "&Copy", "Ctrl+C", EditorCommand::Copy},
        {"mnuPaste", "&Paste", "Ctrl+V", EditorCommand::Paste},
        {"mnuSelectAll", "Select &All", "Ctrl+A", EditorCommand::SelectAll},
    };
    for (const auto &row : editing) {
        // The command is copied out of the row, but the editor is looked up at each trigger, so
        // the entry acts on the editor that is in use at that moment.
        QAction *action = entry(edit, row.name, QLatin1String(row.caption),
                                [this, command = row.command] { focusedEditor().ExecuteCmd(command); });
        if (row.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
    }
    edit->addSeparator();
    entry(edit, "mnuClear", QStringLiteral("C&lear Terminal"), [this] { cmdClear_Click(); });
    entry(edit, "mnutest", QStringLiteral("T&est"), [this] { cmdTest_Click(); });

    m_mnuRes = menuBar()->addMenu(QStringLiteral("&Resources"));
    m_mnuRes->setObjectName(QStringLiteral("mnuRes"));
    entry(m_mnuRes, "mnuResAdd", QStringLiteral("&Add Resource..."), [this] { whenIdle([this] { mnuResAdd_Click(); }); });
    // This separator takes number 0 of the resource entries. RefreshResourceMenu appends the
    // resources below it, numbered from 1.
    m_mnuRESMENU0 = m_mnuRes->addSeparator();
    m_mnuRESMENU0->setObjectName(QStringLiteral("mnuRESMENU_0"));
}

// The editor with the focus, else the one of the shown tab.
QsciEditor &frmMacroEdit::focusedEditor() const
{
    for (QsciEditor *editor : m_txtEdit) {
        if (editor->hasFocus())
            return *editor;
    }
    // The bound keeps the index inside the two editors: with no current tab the index is -1 and
    // editor 0 is taken.
    return *m_txtEdit[qBound(0, m_SSmacro->currentIndex(), 1)];
}

void frmMacroEdit::mnuNew_Click()
{
    m_txtEdit[0]->SetText(QString());
    m_txtEdit[0]->SetModified(false);
    // The form belongs to the program that was loaded. It is reset here so that the next save does
    // not carry over the form of the previous package.
    m_form = TextFileForm{};
    CurrentMacroPackage.clear();
    showPackageName();
    ClearResourceMenu();
}

void frmMacroEdit::mnuOpen_Click()
{
    const QString path = askPackagePath(this, m_g, QStringLiteral("Open A Quarlind BASIC File"), false);
    if (!path.isEmpty())
        LoadMacroArchive(path);
}

// A package whose program cannot be read changes nothing: the zip driver has said why.
bool frmMacroEdit::LoadMacroArchive(const QString &path)
{
    QString text;
    TextFileForm form;
    if (!MacroPackage::LoadProgram(m_g, m_g, path, text, form))
        return false;
    // The path must be set before RefreshResourceMenu and showPackageName run, since both read
    // CurrentMacroPackage. Text and form were read into locals, so nothing has been replaced up to
    // this point.
    CurrentMacroPackage = path;
    m_form = form;
    RefreshResourceMenu();
    QsciEditor &program = *m_txtEdit[0];
    program.SetText(text);
    // The flag is cleared after SetText, so that the freshly loaded text does not count as an
    // edit.
    program.SetModified(false);
    showPackageName();
    // The caret ends at the start of the text, as the step right and the step left cancel out.
    for (EditorCommand command : {EditorCommand::DocumentStart, EditorCommand::CharRight, EditorCommand::CharLeft})
        program.ExecuteCmd(command);
    return true;
}

void frmMacroEdit::showPackageName()
{
    // With no package open the name is empty, which gives the plain caption and clears the label.
    // For "macros/a.qlb" the caption is Save "a.qlb".
    const QString name = QFileInfo(CurrentMacroPackage).fileName();
    m_mnusave->setText(name.isEmpty() ? QStringLiteral("Save") : QStringLiteral("Save \"%1\"").arg(name));
    m_lblFile->setText(name);
}

void frmMacroEdit::mnusave_Click()
{
    if (CurrentMacroPackage.isEmpty())
        mnusaveas_Click();
    else
        SaveMacroArchive();
}

// Another package is never overwritten: the open one, its caption and its label stay as they were.
void frmMacroEdit::mnusaveas_Click()
{
    const QString path =
        withPackageExtension(askPackagePath(this, m_g, QStringLiteral("Save A Quarlind BASIC File"), true));
    if (path.isEmpty())
        return;
    // The check comes after the extension is added, so a typed "a" is looked up as "a.qlb", the
    // name that would really be written.
    if (modFSO::FileExists(path)) {
        ShowMessage(m_g, 59);
        return;
    }
    // SaveMacroArchive writes to CurrentMacroPackage, so the new path has to be in place before
    // the call. If the save fails the old path is put back, and a later Save goes to the old
    // package again.
    const QString previous = std::exchange(CurrentMacroPackage, path);
    if (!SaveMacroArchive()) {
        CurrentMacroPackage = previous;
        return;
    }
    showPackageName();
    RefreshResourceMenu();
}

// Gathers the lines of the program editor and hands them over with the form kept since loading.
// The modified flag is cleared only after a successful write, so after a failure the text still
// counts as changed.
bool frmMacroEdit::SaveMacroArchive()
{
    QStringList lines;
    for (int i = 0; i < m_txtEdit[0]->LineCount(); ++i)
        lines << m_txtEdit[0]->GetLine(i);
    if (!MacroPackage::SaveProgram(m_g, m_g, CurrentMacroPackage, lines, m_form))
        return false;
    m_txtEdit[0]->SetModified(false);
    return true;
}

void frmMacroEdit::ClearResourceMenu()
{
    // The member list is emptied first, so it never holds an action that is about to go. Deletion
    // is deferred because the action may be the one whose click led here, by way of
    // mnuRESMENU_Click and RefreshResourceMenu.
    for (QAction *item : std::exchange(m_resourceItems, {})) {
        m_mnuRes->removeAction(item);
        item->deleteLater();
    }
}

void frmMacroEdit::RefreshResourceMenu()
{
    ClearResourceMenu();
    const QStringList resources = MacroPackage::Resources(m_g, m_g, CurrentMacroPackage);
    for (int k = 0; k < resources.size(); ++k) {
        // A single "&" in a menu text marks a shortcut letter, so it is doubled for display. The
        // item's data keeps the unchanged name, which the delete needs to find the entry.
        QAction *item = m_mnuRes->addAction(QString(resources[k]).replace(u'&', QStringLiteral("&&")));
        item->setData(resources[k]);
        item->setObjectName(QStringLiteral("mnuRESMENU_%1").arg(k + 1));
        // The number is captured by value and is one above the list position: the first resource,
        // k = 0, calls mnuRESMENU_Click(1).
        connect(item, &QAction::triggered, this, [this, k] { whenIdle([this, k] { mnuRESMENU_Click(k + 1); }); });
        m_resourceItems << item;
    }
}

// Every listed resource can be deleted, the first one too.
void frmMacroEdit::mnuRESMENU_Click(int index)
{
    // Number 0 is the separator, and numbers past the end have no item, so neither reaches the
    // lookup below.
    if (index < 1 || index > m_resourceItems.size())
        return;
    // This is a copy of the name, so it does not depend on the action, which RefreshResourceMenu
    // removes.
    const QString entry = m_resourceItems[index - 1]->data().toString();
    if (ShowMessage(m_g, 50) == u"Cancel")
        return;
    modZip::ZipDeleteFile(m_g, m_g, entry, CurrentMacroPackage);
    RefreshResourceMenu();
}

void frmMacroEdit::mnuResAdd_Click()
{
    if (CurrentMacroPackage.isEmpty()) {
        ShowMessage(m_g, 104);
        return;
    }
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = QStringLiteral("Open a file");
    request.filter = QStringLiteral("All Files (*.*)|*.*");
    const QString path = Z_ModCmnDlg::ShowFileDialog(this, request);
    if (path.isEmpty())
        return;
    // A package cannot be added to itself as a resource.
    if (sameFile(path, CurrentMacroPackage)) {
        ShowMessage(m_g, 52);
        return;
    }
    modZip::ZipAddFile(m_g, m_g, path, CurrentMacroPackage);
    // The menu is read again from the package rather than extended by hand, so it shows what the
    // package holds after the call.
    RefreshResourceMenu();
}
