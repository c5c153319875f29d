// Text helpers shared by the programs of the toolset.
#include "TextFunctions.h"

namespace TextFunctions {

QString ProperCase(const QString &text)
{
    QString result = text;
    bool atStart = true;
    for (QChar &c : result) {
        if (atStart && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
        atStart = (c == u' ' || c == u'.' || c == u'-');
    }
    return result;
}

}
