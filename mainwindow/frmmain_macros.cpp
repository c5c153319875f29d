// Running macro packages from the main window: the Alt-key shortcuts and RunMacroFile.
#include "EditorCommand.h"
#include "EditorHelpers.h"
#include "FileListBox.h"
#include "MiscFunctions.h"
#include "QsciEditor.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "modFSO.h"

QString frmmain::FindMacroForKey(int keyCode) const
{
    const QString prefix = u'$' + QChar(keyCode).toLower();
    for (int i = 0; i < m_macroFilelist->count(); ++i) {
        const QString name = m_macroFilelist->item(i)->text();
        if (name.left(2).toLower() == prefix)
            return name;
    }
    return QString();
}

void frmmain::RunMacroFile(const QString &path)
{
    if (!MiscFunctions::CheckRndPath(m_g))
        return;
    currentEditor()->setFocus();
    setEnabled(false);
    if (!path.isEmpty() && modFSO::FileExists(path) && RunMacro) {
        currentEditor()->ExecuteCmd(int(EditorCommand::BeginEditSeries));
        SetEditorRedraw(*this, path, false);
        RunMacro(*currentEditor(), path);
        currentEditor()->ExecuteCmd(int(EditorCommand::EndEditSeries));
        SetEditorRedraw(*this, path, true);
    }
    MiscFunctions::ChangeToFolder(m_g.CurrentFolder);
    setEnabled(true);
    if (!AnyAliasWindowAlive || !AnyAliasWindowAlive())
        currentEditor()->setFocus();
    UpdateStatusBar(*this, *currentEditor());
}
