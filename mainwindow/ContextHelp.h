// Context help: the help key of the control under the mouse, and F1 starting Help on its page.
#pragma once
#include "DocumentTabs.h"

#include <QString>

class QToolBar;

// The tag of the toolbar button strictly containing the point (toolbar pixels), or "".
QString GetToolbarButtonTagAt(QToolBar *toolbar, int x, int y);

// The help section of a document mode.
QString HelpSectionPrefix(DocumentMode mode);

// The topic F1 passes to Help: the help key, or for "TEXT" the mode's section and the word at the
// caret, numbered families (custom_N, char_X, group_N) reduced to their family's page.
QString ContextHelpTopic(const QString &helpKey, DocumentMode mode, const QString &word);
