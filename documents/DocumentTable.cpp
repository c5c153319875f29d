// The tab table of the documents, and the strip that follows it.
#include "DocumentTable.h"

#include "EditorControl.h"

namespace {

// Receives the calls while no strip is set, so the table's methods can use view() without testing
// for null.
DocumentStripView NoStrip;

// Editors all made before the table.
class FixedEditors : public DocumentEditors {
public:
    explicit FixedEditors(const std::array<EditorControl *, TabCount> &editors) : m_editors(editors) {}
    // The index is used unchecked and the pointer must not be null.
    EditorControl &editor(int tab) override { return *m_editors[tab]; }
    bool made(int) const override { return true; }

private:
    // Plain pointers: this class deletes none of the editors, which must outlive it.
    std::array<EditorControl *, TabCount> m_editors;
};

}

// The table refers to the caller's object and does not copy it, so editors must stay alive as long
// as the table is used.
DocumentTable::DocumentTable(DocumentParts parts, DocumentEditors &editors)
    : m_parts(std::move(parts)), m_editors(editors)
{
}

// Wraps the array in an object the table owns. m_fixedEditors has to be initialised before
// m_editors, which is bound to what it points to.
DocumentTable::DocumentTable(DocumentParts parts, const std::array<EditorControl *, TabCount> &editors)
    : m_parts(std::move(parts)), m_fixedEditors(std::make_unique<FixedEditors>(editors)), m_editors(*m_fixedEditors)
{
}

DocumentTable::~DocumentTable() = default;

void DocumentTable::setCurrentMode(DocumentMode mode)
{
    QL_ASSERT(IsDocumentMode(mode), return);
    m_mode = mode;
}

void DocumentTable::setCurrentFile(const QString &folder, const QString &fileName)
{
    m_folder = folder;
    m_fileName = fileName;
}

DocumentStripView &DocumentTable::view() const
{
    return m_view ? *m_view : NoStrip;
}

int DocumentTable::currentTab() const
{
    return CheckedTab(m_current);
}

void DocumentTable::setCurrentTab(int tab)
{
    m_current = CheckedTab(tab);
}

void DocumentTable::selectTab(int tab)
{
    tab = CheckedTab(tab);
    if (tab == m_selected)
        return;
    // Stored before the strip is told: if the strip reports the same tab back through selectTab,
    // the test above ends the call.
    m_selected = tab;
    view().showSelected(tab);
    // Under quiet changes the strip still follows, but SelectionChanged is not called.
    if (!quiet() && SelectionChanged)
        SelectionChanged();
}

const DocumentTab &DocumentTable::row(int tab) const
{
    return m_rows[CheckedTab(tab)];
}

void DocumentTable::setPath(int tab, const QString &path)
{
    tab = CheckedTab(tab);
    // The disk record belongs to the old path, so another path drops it while setting the same
    // path again keeps it. The comparison heeds case.
    if (m_rows[tab].FileName != path)
        m_disk[tab] = DiskRecord{};
    m_rows[tab].FileName = path;
}

void DocumentTable::setMode(int tab, DocumentMode mode)
{
    QL_ASSERT(IsDocumentMode(mode), return);
    tab = CheckedTab(tab);
    m_rows[tab].Mode = mode;
    view().showMode(tab, mode);
}

// Resets mode, path and disk record only. Caption, tip and the in-use state stay, and the strip is
// not told.
void DocumentTable::clearRow(int tab)
{
    m_rows[CheckedTab(tab)] = DocumentTab{Graphics, QString()};
    m_disk[CheckedTab(tab)] = DiskRecord{};
}

void DocumentTable::setCaption(int tab, const QString &caption)
{
    tab = CheckedTab(tab);
    // Kept here as well as shown, so that setView can pass it to a strip set later.
    m_captions[tab] = caption;
    view().showCaption(tab, caption);
}

void DocumentTable::setTip(int tab, const QString &tip)
{
    tab = CheckedTab(tab);
    m_tips[tab] = tip;
    view().showTip(tab, tip);
}

void DocumentTable::setInUse(int tab, bool inUse)
{
    tab = CheckedTab(tab);
    // Tab 0 cannot be hidden through this method, and repeating the present state does nothing.
    if (tab == 0 || m_inUse[tab] == inUse)
        return;
    m_inUse[tab] = inUse;
    // The strip picks the tab that follows a hidden selected one and reports it through selectTab.
    view().showInUse(tab, inUse);
    // If the strip has already moved the selection, m_selected is another tab by now and nothing
    // is left to do.
    if (inUse || m_selected != tab)
        return;
    // The nearest used tab to the right wins, then the nearest to the left. With 0, 2 and 5 in
    // use, hiding 2 selects 5, and hiding 5 selects 2.
    int next = -1;
    for (int i = tab + 1; i < TabCount && next < 0; ++i)
        if (m_inUse[i])
            next = i;
    for (int i = tab - 1; i >= 0 && next < 0; --i)
        if (m_inUse[i])
            next = i;
    selectTab(next);
}

int DocumentTable::nextInUse(int from, int step) const
{
    from = CheckedTab(from);
    for (int k = 1; k <= TabCount; ++k) {
        // % keeps the sign in C++, so TabCount is added before the second %. If TabCount were 10,
        // stepping -1 from 0 would give -1, then 9. With a step of 1 or -1 the last round comes
        // back to from itself.
        const int tab = ((from + k * step) % TabCount + TabCount) % TabCount;
        if (m_inUse[tab])
            return tab;
    }
    return from;
}

bool DocumentTable::isModified(int tab) const
{
    // The order matters: editor() is not asked for a tab that is unused or has no editor made yet.
    return inUse(tab) && editorMade(tab) && editor(tab).Modified();
}

void DocumentTable::modifiedChanged(int tab)
{
    view().showModified(CheckedTab(tab), editor(tab).Modified());
}

void DocumentTable::setView(DocumentStripView *view)
{
    // A null view is allowed; the calls below then go to NoStrip.
    m_view = view;
    for (int tab = 0; tab < TabCount; ++tab) {
        this->view().showInUse(tab, m_inUse[tab]);
        this->view().showCaption(tab, m_captions[tab]);
        this->view().showTip(tab, m_tips[tab]);
    }
    // Comes last, when the strip already knows which tabs are in use.
    this->view().showSelected(m_selected);
}
