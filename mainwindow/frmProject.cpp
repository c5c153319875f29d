// The projects window and the opening of a project's files.
#include "frmProject.h"

#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "QsciEditor.h"
#include "Z_ModCmnDlg.h"
#include "a__Variables.h"
#include "a_Settings.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Keys here are whole numbers and values are project names. Each name leads to a section of its
// own whose keys 1, 2, 3 and on hold file paths: 2=Caves here goes with the section prj_Caves.
const QString ProjectsSection = QStringLiteral("Projects");
// What a read gives for an absent key; the loops below compare with it to find gaps and ends. Its
// "]" makes ValidProjectName refuse it, so no new project can pass for a missing one.
const QString NotFound = QStringLiteral("[NOT FOUND]");

QString projectSection(const QString &name)
{
    return QStringLiteral("prj_") + name;
}

// A tab holds a named file for projects when it is in use and its caption is not the empty one.
bool holdsNamedFile(const DocumentTable &documents, int tab)
{
    return documents.inUse(tab) && documents.caption(tab) != documents.emptyCaption();
}

QString readUser(const ProgramPaths &paths, const QString &section, int key)
{
    return GetIni(paths, section, QString::number(key), QStringLiteral("user"));
}

}

// The name becomes part of a section header and the value of an entry. A "]" would end the header
// early, as in [prj_a]b], and a line break would split the entry in two.
bool ValidProjectName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u']') && !name.contains(u'\n') && !name.contains(u'\r');
}

frmProject::frmProject(frmmain &window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(QStringLiteral("Quarlind - Projects"));
    setModal(true);
    createControls();
    LoadPrjList();
}

void frmProject::createControls()
{
    m_treeProject = new QTreeWidget(this);
    m_treeProject->setObjectName(QStringLiteral("treeProject"));
    m_treeProject->setHeaderHidden(true);
    m_treeProject->setToolTip(QStringLiteral("Double click a project to open its files"));
    m_cmdNew = new QPushButton(QStringLiteral("Create New Project"), this);
    m_cmdNew->setObjectName(QStringLiteral("cmdNew"));
    m_cmdDelete = new QPushButton(QStringLiteral("Delete Project"), this);
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    // Off until a click has chosen a project, since cmdDelete_Click works on the remembered
    // choice.
    m_cmdDelete->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdNew);
    buttons->addWidget(m_cmdDelete);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_treeProject);
    layout->addLayout(buttons);
    resize(360, 320);
    connect(m_cmdNew, &QPushButton::clicked, this, &frmProject::cmdNew_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmProject::cmdDelete_Click);
    connect(m_treeProject, &QTreeWidget::itemClicked, this, &frmProject::treeProject_Click);
    connect(m_treeProject, &QTreeWidget::itemDoubleClicked, this, &frmProject::treeProject_DblClick);
}

// Walks every key up to the limit and skips gaps, because a delete does not renumber the entries
// after it. Row and key can therefore differ: with keys 1 and 3 in use, row 1 is key 3, so the
// item carries its key.
void frmProject::LoadPrjList()
{
    const ProgramPaths &paths = m_window.paths();
    m_treeProject->clear();
    for (int k = 1; k <= m_window.settings().ProjectLimit; ++k) {
        const QString name = readUser(paths, ProjectsSection, k);
        if (name == NotFound)
            continue;
        auto *node = new QTreeWidgetItem(QStringList{name});
        node->setData(0, Qt::UserRole, k);
        m_treeProject->addTopLevelItem(node);
    }
    // While fewer projects are listed than the limit, some key from 1 to the limit is free, so
    // cmdNew_Click stores the new project where this list will show it.
    m_cmdNew->setEnabled(m_treeProject->topLevelItemCount() < m_window.settings().ProjectLimit);
}

// Copies the name and key out of the item, because LoadPrjList clears the tree and destroys its
// items. With no current item the earlier choice stands.
void frmProject::rememberChosen()
{
    QTreeWidgetItem *node = m_treeProject->currentItem();
    if (!node)
        return;
    m_chosenName = node->text(0);
    m_chosenKey = node->data(0, Qt::UserRole).toInt();
}

void frmProject::treeProject_Click()
{
    if (m_treeProject->topLevelItemCount() == 0)
        return;
    rememberChosen();
    m_cmdDelete->setEnabled(true);
}

void frmProject::treeProject_DblClick()
{
    if (m_treeProject->topLevelItemCount() == 0)
        return;
    rememberChosen();
    LoadProject();
    // The window closes even when LoadProject returned early, after its message or a Cancel.
    accept();
}

void frmProject::cmdNew_Click()
{
    const ProgramPaths &paths = m_window.paths();
    MessageBoxFields &box = m_window.messageBox();
    const DocumentTable &documents = m_window.documents();
    int named = 0;
    for (int i = 0; i < TabCount; ++i)
        if (holdsNamedFile(documents, i))
            ++named;
    // One named file is not a set: at least two are needed, and tab 1 must be in use.
    if (!documents.inUse(1) || named < 2) {
        ShowMessage(box, 7);
        return;
    }
    const QString name = Z_ModCmnDlg::InputBox(this, QStringLiteral("New Project"), QStringLiteral("Name of the project"))
                             .trimmed();
    if (name.isEmpty())
        return;
    if (!ValidProjectName(name)) {
        ShowMessage(box, 134);
        return;
    }
    UserIniAction storing;
    // A name already listed keeps its key and gets its list anew, so no second entry or stale path stays.
    int key = 0;
    // Letter case is ignored, so "caves" takes over the key of "Caves", and the write below stores
    // the new spelling.
    for (int k = 1; k <= m_window.settings().ProjectLimit && key == 0; ++k)
        if (readUser(paths, ProjectsSection, k).compare(name, Qt::CaseInsensitive) == 0)
            key = k;
    // Runs only when no listed name matched. It takes the lowest free key: with 1 and 3 in use the
    // project gets 2.
    for (int k = 1; key == 0; ++k)
        if (readUser(paths, ProjectsSection, k) == NotFound)
            key = k;
    WriteUserIni(paths, box, name, ProjectsSection, QString::number(key));
    QString entries;
    // Counts the named files, not the tabs, so the keys have no gaps; LoadProject stops at the
    // first missing one. Named files in tabs 0, 1 and 3 get keys 1, 2 and 3.
    int j = 1;
    for (int i = 0; i < TabCount; ++i)
        if (holdsNamedFile(documents, i))
            entries += QString::number(j++) + u'=' + documents.row(i).FileName + QChar(0);
    WriteUserIniSection(paths, box, projectSection(name), entries);
    LoadPrjList();
}

void frmProject::cmdDelete_Click()
{
    const ProgramPaths &paths = m_window.paths();
    MessageBoxFields &box = m_window.messageBox();
    if (m_chosenName.isEmpty())
        return;
    UserIniAction deleting;
    // Must equal the stored entry to the letter, or nothing is removed. The closing null keeps
    // 3=Cave from matching the start of 3=Caves.
    const QString entry = QString::number(m_chosenKey) + u'=' + m_chosenName + QChar(0);
    QString section = ReadUserIniSection(paths, ProjectsSection);
    section.remove(entry);
    WriteUserIniSection(paths, box, ProjectsSection, section);
    WriteUserIniSection(paths, box, projectSection(m_chosenName), QString());
    LoadPrjList();
}

void frmProject::LoadProject()
{
    const ProgramPaths &paths = m_window.paths();
    MessageBoxFields &box = m_window.messageBox();
    const QString section = projectSection(m_chosenName);
    // Checked before any tab is cleared, so a project without files leaves the open documents
    // alone.
    if (readUser(paths, section, 1) == NotFound) {
        ShowMessage(box, 18, m_chosenName);
        return;
    }
    DocumentTable &documents = m_window.documents();
    // The question comes only when a tab has changes, and Cancel must be honoured here, before the
    // loop below clears every tab.
    if (Files::AnyTabModified(documents) && ShowMessage(box, 15) == QLatin1String("Cancel"))
        return;
    for (int i = TabCount - 1; i >= 0; --i)
        Files::ClearTab(documents, i);
    int count = 0;
    while (readUser(paths, section, count + 1) != NotFound)
        ++count;
    // Tabs count from 0, so three files give 2, the number of the last tab they can fill.
    m_window.ShowProgressBar(qMax(count - 1, 0), 0);
    // Each file found takes the next tab; a missing one leaves its note in the tab the next file will
    // take. Past the last tab every file is skipped, and a missing one is still reported as the others.
    int next = 0;
    for (int k = 1; k <= count; ++k) {
        const QString path = readUser(paths, section, k);
        if (next >= TabCount) {
            if (!modFSO::FileExists(path))
                ShowMessage(box, 16, path);
            continue;
        }
        const int tab = next;
        documents.setCurrentTab(tab);
        if (!modFSO::FileExists(path)) {
            ShowMessage(box, 16, path);
            documents.setInUse(tab, true);
            EditorControl &editor = documents.editor(tab);
            editor.SetText(QString());
            editor.AppendText(QStringLiteral("You deleted or renamed this file."));
            // With the empty caption holdsNamedFile passes this tab over, so a project created now
            // does not list the note.
            documents.setCaption(tab, documents.emptyCaption());
            documents.setMode(tab, Text);
            // Comes after the text is set, so that the note does not count as a change of the
            // user's.
            editor.SetModified(false);
            documents.selectTab(tab);
            continue;
        }
        // LoadFile is given no tab number, so the tab has to be in use and current beforehand.
        documents.setInUse(tab, true);
        documents.selectTab(tab);
        documents.setCurrentTab(tab);
        m_window.progressBar()->setValue(tab);
        // Raised around each single load and lowered by hand; an early exit put between the two
        // lines would leave it raised.
        m_window.session().ProjectOpening = true;
        Files::LoadFile(documents, m_window, path, false);
        m_window.session().ProjectOpening = false;
        // Only a loaded file moves on. With the second of three files missing, its note goes to
        // tab 1 and the third file then loads over it.
        next = tab + 1;
    }
    m_window.progressBar()->hide();
    documents.selectTab(0);
    documents.setCurrentTab(0);
}
