// The document editors' events: status bar, header writing, mouse shortcuts and auto-completion.
#pragma once

#include "DocumentTabs.h"

struct UserSettings;
struct ModeLanguageTables;
class CodeList;
class EditorControl;
class frmmain;

// The mode's enabled keyword lists, in list order, without the "*:none:*" placeholder; the first item
// that begins with the current word is selected. Always answers true.
bool FillCodeList(const UserSettings &settings, const ModeLanguageTables &languages, DocumentMode mode,
                  const EditorControl &editor, CodeList &list);
// Replaces the typed part of the word with the chosen item, or inserts the item one word on when it
// does not begin with the typed part.
void InsertCodeListChoice(EditorControl &editor, const CodeList &list);

// The mouse shortcuts of a document editor; button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl,
// 4 Alt, summed.
void txt_MouseUp(frmmain &window, int index, int button, int shift);
