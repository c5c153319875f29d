// libFuzzer target: the syntax checker and Tidy Up on the in-memory editor over any document. The
// input's first four bytes set the mode (bit 0: graphics, bit 1: super tab), the spacer width and the
// selection's first and last line; the rest is the document. The checker shows one verdict, puts the
// caret on a faulty line and changes no text; Tidy Up changes only the selected lines, keeps each
// line's key and value, and one undo brings the document back.
#include "ConfTools.h"
#include "EditorBuffer.h"
#include "GameKeys.h"
#include "MessageCatalogue.h"
#include "ProcessState.h"
#include "AppGlobals.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The value a line says, as Tidy Up reads it: after the key's colon, blanks and control characters
// around it trimmed.
QString valueOf(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    QString rest = line.mid(colon + 1);
    while (!rest.isEmpty() && rest.front().unicode() < 33)
        rest.remove(0, 1);
    while (!rest.isEmpty() && rest.back().unicode() < 33)
        rest.chop(1);
    return rest;
}

bool pictureListed(const QString &name)
{
    return name.compare(QLatin1String("RocksSP.pcx"), Qt::CaseInsensitive) == 0;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    AppGlobals g;
    const DocumentMode mode = (data[0] & 1) ? Graphics : Text;
    g.SuperTab = (data[0] & 2) ? 1 : 0;
    g.SpacerWidth = data[1];
    g.NagFlags.fill(1);
    FillGraphicPropertyKeys(g);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 4, qsizetype(size) - 4);
    std::vector<int> shown;
    TheProcessState().seams.message = ([&shown](MessageBoxFields &globals) { shown.push_back(globals.MsgTitle == QLatin1String("No Errors Found")); });

    EditorBuffer editor;
    editor.SetText(text);
    const QString loaded = editor.Text();
    const int count = editor.LineCount();
    const EditorRange selection{data[2] % count, 0, data[3] % count, 0};
    editor.SetSel(selection);
    ToolProgress progress;

    MiscFunctions::CheckConfSyntax(g, mode, editor, pictureListed, progress);
    TheProcessState().seams.message = {};
    if (shown.size() != 1 || editor.Text() != loaded)
        abort();
    if (!shown[0]) {
        // The faulty line is read with the lines its trailing "\" joins to it, as the game reads it.
        const EditorRange caret = editor.GetSel();
        const QString joined = JoinedConfLine([&editor](int line) { return editor.GetLine(line); }, count,
                                              caret.startLine, nullptr);
        if (caret.startLine != caret.endLine || caret.startColumn != 0 || caret.endColumn != 0
            || MiscFunctions::ConfLineFaults(joined, mode == Graphics, pictureListed).isEmpty())
            abort();
    }

    editor.SetSel(selection);
    const EditorRange tidied = editor.GetSel();
    QStringList before;
    for (int line = 0; line < count; ++line)
        before.append(editor.GetLine(line));
    TextFunctions::TidyUp(g, editor, progress);
    if (editor.LineCount() != count)
        abort();
    for (int line = 0; line < count; ++line) {
        const QString after = editor.GetLine(line);
        const bool selected = line >= tidied.startLine && line <= tidied.endLine;
        if (!selected || !before[line].contains(u':')) {
            if (after != before[line])
                abort();
            continue;
        }
        const qsizetype colon = before[line].indexOf(u':');
        if (!after.startsWith(before[line].left(colon + 1)))
            abort();
        const QString value = valueOf(before[line]);
        if (valueOf(after) != (colon + 1 == before[line].size() ? QStringLiteral("[MISSING VALUE!]") : value))
            abort();
    }
    editor.ExecuteCmd(EditorCommand::Undo);
    if (editor.Text() != loaded)
        abort();
    return 0;
}
