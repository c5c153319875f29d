// The bracketed words of the macro language: system values and functions.
#include "MacroSystemValues.h"

#include <QHash>

namespace Macro {

namespace {

using SystemValue = QString (*)(MacroContext &ctx);

struct SystemValueRow {
    const char *name;  // lower case, brackets included
    SystemValue value;
};

const SystemValueRow Rows[] = {
    {"[loopnumber]", [](MacroContext &ctx) { return QString::number(ctx.run.MacroLoopNumber); }},
};

const QHash<QString, SystemValue> &systemValues()
{
    static const QHash<QString, SystemValue> table = [] {
        QHash<QString, SystemValue> t;
        for (const SystemValueRow &row : Rows)
            t.insert(QString::fromLatin1(row.name), row.value);
        return t;
    }();
    return table;
}

}

QString ExpandToken(MacroContext &ctx, const QString &token, const QString &)
{
    if (const SystemValue value = systemValues().value(token.toLower()))
        return value(ctx);
    return token;
}

}
