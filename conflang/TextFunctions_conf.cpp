// The line rules of the configuration tools.
#include "TextFunctions_conf.h"

#include "a__Variables.h"

namespace TextFunctions {

QString SeparatorPrefix(const AppGlobals &g)
{
    return u'#' + g.LineCommentSearchChar + g.LineCommentLineChar;
}

bool IsCommentSeparator(const AppGlobals &g, const QString &line)
{
    return line.startsWith(SeparatorPrefix(g));
}

}
