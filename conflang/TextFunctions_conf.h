// The line rules of the configuration tools: comment separators.
#pragma once
#include <QString>

struct AppGlobals;

namespace TextFunctions {

// "#" + LineCommentSearchChar + LineCommentLineChar: how every comment separator starts.
QString SeparatorPrefix(const AppGlobals &g);
bool IsCommentSeparator(const AppGlobals &g, const QString &line);

}
