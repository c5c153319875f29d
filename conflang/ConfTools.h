// The configuration tools of the Edit, RnD and Extra menus, working on an editor control: the syntax
// checker, the line tools, comment separators, the quick element and the headline.
#pragma once
#include "MiscFunctions_conf.h"

#include <QString>

struct AppGlobals;
class EditorControl;
class QWidget;
class frmmain;

// The progress bar of the window around the editor: shown with a maximum, stepped by one per line
// worked, hidden at the end. The base class shows nothing, for editors without a window.
class ToolProgress {
public:
    virtual ~ToolProgress() = default;
    virtual void Show(int maximum) {}
    virtual void Step() {}
    virtual void Hide() {}
};

namespace MiscFunctions {

// Checks the document line by line up to the first faulty line: message 120 when every line passes;
// else the caret goes to that line and message 121 lists what is wrong with it.
void CheckConfSyntax(AppGlobals &g, EditorControl &editor, const PictureLookup &pictureListed,
                     ToolProgress &progress);
// Asks for a headline and writes its letter elements below the selection's first line.
void MakeHeadline(EditorControl &editor, QWidget *owner);

}

namespace TextFunctions {

// Each works on the lines from the selection's first to its last, as one undo step.
void CommentSelectedLines(EditorControl &editor, ToolProgress &progress);
void UncommentSelectedLines(EditorControl &editor, ToolProgress &progress);
void TidyUp(const AppGlobals &g, EditorControl &editor, ToolProgress &progress);

// Selects the element block that holds the caret: from the element's picture line (at most 50 lines
// above) over every following line that starts with the element's name.
void SelectElementBlock(EditorControl &editor);
// Selects from the comment separator at or above the caret (or the first line) to the next one (or
// the end of the text).
void SelectBetweenSeparators(const AppGlobals &g, EditorControl &editor);
// Inserts a comment separator above the caret's line; the caret goes to the start of that line.
void MakeCommentSeparator(const AppGlobals &g, EditorControl &editor, const QString &title, const QString &icon);

// The caller mode of the frame picker, which opens the undo step itself.
constexpr int FramePickerCaller = -999;
// Turns the selected element name into a graphic block from the graphic block values: all ten
// property lines when allKeys is non-zero, else those of QuickElementTemplate.
void QuickElement(AppGlobals &g, EditorControl &editor, int allKeys, int callerMode);

}

// Gives the main window's menu entries of these tools their handlers.
void InstallConfToolsCommands(frmmain &window);
