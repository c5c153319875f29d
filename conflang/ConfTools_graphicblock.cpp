// The graphic block of the element at the caret: previewing, reading and writing it, and finding the
// block that the Edit Element popup rebuilds.
#include "ConfTools.h"

#include "EditorControl.h"
#include "GraphicBlock.h"
#include "InjectBlock.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "a__Variables.h"

namespace {


// How far above the caret the preview and the popup look for the picture line.
constexpr int PreviewReach = 20;
constexpr int EditReach = 100;

// The picture line and the lines below it that a block can reach; "" past the text.
QStringList blockLines(const EditorControl &editor, int pictureLine)
{
    QStringList lines;
    for (int i = 0; i <= TextFunctions::GraphicBlockReach; ++i)
        lines.append(editor.GetLine(pictureLine + i));
    return lines;
}

// Which sub-block a line belongs to, by the last of its marks: 1 CRUMBLED, 2 PREVIEW, 3 EDITOR, 0 none.
int subBlockKind(const QString &line)
{
    int kind = 0;
    const char *const marks[3] = {".CRUMBLED", ".PREVIEW", ".EDITOR"};
    for (int i = 0; i < 3; ++i)
        if (line.contains(QLatin1String(marks[i])))
            kind = i + 1;
    return kind;
}

// The first list entry, in list order, that begins with the name; Base and Extra always, the game's
// list while it is enabled. The entry is selected with its neighbours in view, its page shown and its
// list made PcxSource. Answers the entry, in its own spelling (the file's real name); "" for none.
QString selectPictureEntry(WindowSession &session, PictureListsHost &host, const QString &fileName)
{
    for (int list = 0; list < 3; ++list) {
        if (list == 2 && !host.ListEnabled(list))
            break;
        const int count = host.ListCount(list);
        for (int i = 0; i < count; ++i) {
            if (!TextFunctions::PictureEntryMatches(host.ListEntry(list, i), fileName))
                continue;
            host.SelectListEntry(list, qMin(i + 20, count - 1));
            host.SelectListEntry(list, qMax(i - 20, 0));
            host.SelectListEntry(list, i);
            session.PcxSource = list + 1;
            host.ShowListPage(list);
            return host.ListEntry(list, i);
        }
    }
    return QString();
}

}

namespace TextFunctions {

int PreviewElementAtCaret(GraphicBlockRecord &record, WindowSession &session, DocumentMode mode, EditorControl &editor,
                          PictureListsHost &host)
{
    if (!editor.GetSel().isEmpty())
        return 0;
    editor.ExecuteCmd(EditorCommand::LineStart);
    const int caretLine = editor.GetSel().startLine;
    record.ElementLineNumbers[1] = caretLine;
    const QString caretText = editor.GetLine(caretLine);
    if (caretText.indexOf(u':') < 1)
        return 0;
    const int kind = subBlockKind(caretText);

    int pictureLine = caretLine;
    if (mode == Graphics) {
        pictureLine = -1;
        for (int line = caretLine; line >= qMax(0, caretLine - PreviewReach) && pictureLine < 0; --line) {
            const QString text = editor.GetLine(line);
            if (IsPictureLine(text) && (kind != 0 || subBlockKind(text) == 0))
                pictureLine = line;
        }
        if (pictureLine < 0)
            return -1;
    }
    record.ElementLineNumbers[0] = pictureLine;
    // A picture line without a colon names no file either.
    const QString pictureText = editor.GetLine(pictureLine);
    const qsizetype colon = pictureText.lastIndexOf(u':');
    const QString fileName = colon < 0 ? QString() : MiscFunctions::CleanLine(pictureText.sliced(colon + 1));
    if (fileName.isEmpty())
        return -2;

    const QString entry = selectPictureEntry(session, host, fileName);
    const bool found = !entry.isEmpty();
    if (found) {
        if (mode == Graphics) {
            session.PcxFileName = entry;
            ParseGraphicBlock(record, session, editor);
        }
        record.GraphicBlockLoaded = true;
        host.PreviewMediaFile();
    }
    editor.SetFocus();
    editor.ExecuteCmd(EditorCommand::LineStart);
    return found ? 1 : -3;
}

void ParseGraphicBlock(GraphicBlockRecord &record, const WindowSession &session, const EditorControl &editor)
{
    ReadGraphicBlockLines(record, session, blockLines(editor, record.ElementLineNumbers[0]));
}

void WriteGraphicBlock(const UserSettings &settings, const GraphicBlockRecord &record, EditorControl &editor)
{
    const int pictureLine = record.ElementLineNumbers[0];
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    for (const GraphicBlockRewrite &rewrite : GraphicBlockRewrites(record, blockLines(editor, pictureLine))) {
        QString lineText = rewrite.lineText;
        ReplaceEditorLine(settings, editor, rewrite.value, lineText, pictureLine + rewrite.offset);
    }
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
    editor.ExecuteCmd(EditorCommand::GoToLine, record.ElementLineNumbers[1]);
}

void ReplaceEditorLine(const UserSettings &settings, EditorControl &editor, const QString &value, QString &lineText,
                       int lineNumber)
{
    lineText = KeyLineWithValue(settings, lineText, value);
    editor.SelectLine(lineNumber, true);
    editor.ReplaceSel(lineText);
}

void EditElementAtCaret(MessageBoxFields &messages, ModeLanguageTables &tables, GraphicBlockRecord &record,
                        EditorControl &editor, EditorControl &txtBuffer, const std::function<void()> &showPopup)
{
    editor.ExecuteCmd(EditorCommand::LineStart);
    const int caretLine = editor.GetSel(true).startLine;
    int head = -1;
    for (int line = caretLine; line >= qMax(0, caretLine - EditReach) && head < 0; --line)
        if (IsPictureLine(editor.GetLine(line)))
            head = line;
    if (head < 0)
        return;
    const QString headText = MiscFunctions::CleanLine(editor.GetLine(head));
    const qsizetype colon = headText.indexOf(u':');
    if (colon < 0) {
        ShowMessage(messages, 34);
        return;
    }
    const QString key = headText.left(colon);
    const QString lowerKey = key.toLower();
    if (lowerKey.endsWith(QLatin1String(".editor")) || lowerKey.endsWith(QLatin1String(".preview"))) {
        ShowMessage(messages, 29);
        return;
    }
    record.CrumbledBlock = lowerKey.endsWith(QLatin1String(".crumbled"));
    tables.GraphicComFlags.fill(0);

    QStringList below;
    for (int i = 1; i <= ElementBlockReach; ++i)
        below.append(editor.GetLine(head + i));
    const int end = head + ElementBlockEnd(tables.KeywordArrays[Graphics].Lists[GraphicComList], key, below,
                                           tables.GraphicComFlags);
    // The selection ends at the start of the line after the block, which the last block needs first.
    if (end > editor.LineCount() - 1)
        editor.InsertLine(editor.LineCount(), QString());
    editor.SetSel({head, 0, end, 0}, true);
    txtBuffer.SetText(MiscFunctions::TrimBlanks(editor.SelText()));
    showPopup();
    editor.SetFocus();
}

}
