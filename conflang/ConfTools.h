// The configuration tools of the Edit, RnD and Extra menus, working on an editor control: the syntax
// checker, the line tools, comment separators, the quick element, the headline, the graphic block of
// the element at the caret and the Edit Element popup.
#pragma once
#include "MiscFunctions_conf.h"
#include "TextFunctions_conf.h"

#include <QString>
#include <functional>

struct GraphicBlockRecord;
struct MessageBoxFields;
struct ModeLanguageTables;
struct UserSettings;
struct WindowSession;
class EditorControl;
class QWidget;

// The progress bar of the window around the editor: shown with a maximum, stepped by one per line
// worked, hidden at the end. The base class shows nothing, for editors without a window.
class ToolProgress {
public:
    virtual ~ToolProgress() = default;
    virtual void Show(int maximum) {}
    virtual void Step() {}
    virtual void Hide() {}
};

// Counts a tool's steps and tells when the whole percentage done moved: a bar moved on each of a
// long file's lines spends more than the tool does.
class PercentSteps {
public:
    explicit PercentSteps(int maximum = 0) : m_maximum(maximum) {}
    // One step; true when it reached a percentage not shown yet.
    bool Advance()
    {
        ++m_done;
        const int percent = m_maximum > 0 ? int(qint64(qMin(m_done, m_maximum)) * 100 / m_maximum) : 100;
        if (percent == m_percent)
            return false;
        m_percent = percent;
        return true;
    }
    int Done() const { return m_done; }

private:
    int m_maximum;
    int m_done = 0;
    int m_percent = 0;
};

// The side panel as the element preview uses it: its picture lists, 0 Base, 1 Extra and 2 the game's
// graphics, each shown on the page of the same number, and the preview of a list's selected picture.
class PictureListsHost {
public:
    virtual ~PictureListsHost() = default;
    virtual int ListCount(int list) const = 0;
    virtual QString ListEntry(int list, int index) const = 0;
    virtual bool ListEnabled(int list) const = 0;
    // Selects the entry and scrolls the list to show it.
    virtual void SelectListEntry(int list, int index) = 0;
    virtual void ShowListPage(int page) = 0;
    // Previews the entry selected in the list that PcxSource names (the frame picker in a graphics
    // document).
    virtual void PreviewMediaFile() = 0;
};

namespace MiscFunctions {

// Checks the document line by line up to the first faulty line: message 120 when every line passes;
// else the caret goes to that line and message 121 lists what is wrong with it. With keys, what the
// game would not read as written counts as a fault too, and where every line passes but one is worth
// a note, the caret goes there and message 168 shows the note.
void CheckConfSyntax(MessageBoxFields &messages, DocumentMode mode, EditorControl &editor,
                     const PictureLookup &pictureListed, ToolProgress &progress, const GameKeys *keys = nullptr);
// The Base, Extra and game lists of a side panel as the checker looks pictures up in them, each
// name as the list spells it. The lookup reads the lists at its first use and keeps what it read:
// they must outlive it, and a change of them needs a new lookup.
PictureLookup ListedPictures(const PictureListsHost &lists);
// Asks for a headline and writes its letter elements below the selection's first line.
void MakeHeadline(EditorControl &editor, QWidget *owner);

}

namespace TextFunctions {

// Each works on the lines from the selection's first to its last, as one undo step.
void CommentSelectedLines(EditorControl &editor, ToolProgress &progress);
void UncommentSelectedLines(EditorControl &editor, ToolProgress &progress);
void TidyUp(const UserSettings &settings, EditorControl &editor, ToolProgress &progress);

// Selects the element block that holds the caret: from the element's picture line (at most 50 lines
// above) over every following line that starts with the element's name.
void SelectElementBlock(EditorControl &editor);
// Selects from the comment separator at or above the caret (or the first line) to the next one (or
// the end of the text).
void SelectBetweenSeparators(const UserSettings &settings, EditorControl &editor);

// The caller mode of the frame picker, which opens and closes the undo step itself.
constexpr int FramePickerCaller = -999;
// Turns the selected element name into a graphic block from the graphic block values: all ten
// property lines when allKeys is non-zero, else those of QuickElementTemplate.
void QuickElement(MessageBoxFields &messages, const UserSettings &settings, const ModeLanguageTables &tables,
                  const GraphicBlockRecord &record, EditorControl &editor, int allKeys, int callerMode);

// Previews the element block at the caret, which must not select anything: finds its picture line
// (in a graphics document at or up to 20 lines above the caret, passing over the CRUMBLED, PREVIEW and
// EDITOR sub-blocks unless the caret is in one; elsewhere the caret line), looks the picture up in
// the Base, Extra and game lists by the start of its name, selects and shows it, reads the block and
// previews it. 1 shown; 0 nothing done; -1 no picture line; -2 no file name after a colon; -3 the
// picture is in no list.
int PreviewElementAtCaret(GraphicBlockRecord &record, WindowSession &session, DocumentMode mode, EditorControl &editor,
                          PictureListsHost &host);
// Reads the block whose picture line is ElementLineNumbers[0] into the graphic block record.
void ParseGraphicBlock(GraphicBlockRecord &record, const WindowSession &session, const EditorControl &editor);
// Writes the record into the key lines of that block as one undo step; the caret goes back to the
// line the preview started on (ElementLineNumbers[1]).
void WriteGraphicBlock(const UserSettings &settings, const GraphicBlockRecord &record, EditorControl &editor);
// Rewrites a document line as the trimmed line's key, the value padding and the value; lineText
// becomes the line written. The line keeps its line break.
void ReplaceEditorLine(const UserSettings &settings, EditorControl &editor, const QString &value, QString &lineText,
                       int lineNumber);

// Edit Element: finds the block around the caret (its head line, holding ".pcx", at most 100 lines up;
// its end after the head line's graphic command lines, where two other lines follow each other),
// selects it, copies it into the scratch buffer and runs the popup. Message 34 for a head line without
// ":" and 29 for an EDITOR or PREVIEW sub-block; nothing without a head line.
void EditElementAtCaret(MessageBoxFields &messages, ModeLanguageTables &tables, GraphicBlockRecord &record,
                        EditorControl &editor, EditorControl &txtBuffer, const std::function<void()> &showPopup);

}
