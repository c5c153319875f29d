// The quick element: a selected element name becomes a whole graphic block.
#include "ConfTools.h"

#include "EditorControl.h"
#include "MessageCatalogue.h"
#include "TextFunctions_conf.h"
#include "a__Variables.h"

#include <algorithm>

namespace TextFunctions {

void QuickElement(MessageBoxFields &messages, const UserSettings &settings, const ModeLanguageTables &tables,
                  const GraphicBlockRecord &record, EditorControl &editor, int allKeys, int callerMode)
{
    std::array<int, 10> flags = settings.QuickElementTemplate;
    if (allKeys != 0)
        flags.fill(1);
    const EditorRange selection = editor.GetSel();
    const QString selected = editor.SelText();
    // One name on one line: a line break or a tab means more than a name is selected. A selection of
    // nothing but blanks or dots names no element either.
    const bool oneLine = std::none_of(selected.begin(), selected.end(), [](QChar c) { return c.unicode() < 14; });
    const QString name = oneLine ? QuickElementName(selected) : QString();
    if (name.isEmpty()) {
        ShowMessage(messages, 1);
        return;
    }
    if (callerMode != FramePickerCaller)
        editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    const QStringList lines = QuickElementLines(settings, tables, record, name, flags);
    // The head line takes the place of the whole line that held the selection.
    editor.SetLine(selection.startLine, lines.first());
    for (qsizetype i = lines.size() - 1; i >= 1; --i)
        editor.InsertLine(selection.startLine + 1, lines[i]);
    editor.ExecuteCmd(EditorCommand::LineStart);
    if (callerMode != FramePickerCaller)
        editor.ExecuteCmd(EditorCommand::EndEditSeries);
}

}
