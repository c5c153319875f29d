// The checks that command lines and the pre-pass apply.
#include "MacroChecks.h"
#include "MacroErrors.h"

namespace Macro {

namespace {
// The rule's failure on the words: "" when it holds.
QString argRuleError(const QStringList &words, const ArgRule &rule)
{
    const int n = int(words.size()) - 1;
    if (n < rule.count)
        return MissingValueText;
    if (!rule.allowMore && n > rule.count)
        return TooManyWordsText + QString::number(rule.count);
    if (rule.commandOnly)
        return words.value(0).trimmed().isEmpty() ? MissingValueText : QString();
    const int shortest = rule.longWords ? 3 : 2;
    for (int i = 1; i <= n; ++i) {
        if (QStringView(words[i]).trimmed().size() < shortest)
            return MissingValueText;
    }
    return QString();
}

bool checkArgCount(MacroRun &run, const QStringList &words, const ArgRule &rule)
{
    QString error = argRuleError(words, rule);
    if (error.isEmpty())
        return true;
    Fail(run, std::move(error));
    return false;
}

}

bool ArgRuleHolds(const QStringList &words, const ArgRule &rule) { return argRuleError(words, rule).isEmpty(); }

bool CheckArgCountOnce(MacroRun &run, const QStringList &words, const ArgRule &rule)
{
    if (!checkArgCount(run, words, rule))
        return false;
    // The running line's words do not change: a rule that held for them once holds on every pass.
    if (MacroLine *line = run.MacroRunningLine; line && &words == &line->words)
        line->rulesHeld[line->rulesHeld[0] == 0 ? 0 : 1] = ArgRuleKey(rule);
    return true;
}

bool CheckNameSigil(MacroRun &run, const QString &name, bool isLabel, bool allowBrackets)
{
    if (allowBrackets && name.startsWith(u'[') && name.endsWith(u']'))
        return true;
    if (isLabel) {
        if (name.startsWith(u'@'))
            return true;
        Fail(run, MissingLabelSigilText);
        return false;
    }
    if (name.startsWith(u'$') || name.startsWith(u'?'))
        return true;
    Fail(run, MissingVariableSigilText);
    return false;
}

bool CheckNotInIfOrCase(MacroRun &run, bool allowInCase)
{
    if (run.MacroInIf) {
        Fail(run, InsideIfText);
        return false;
    }
    if (run.MacroInCase && !allowInCase) {
        Fail(run, InsideCaseText);
        return false;
    }
    return true;
}

namespace {
const QString &tableName(const MacroRun &run, NameTable table, int i)
{
    switch (table) {
    case NameTable::Variables:
        return run.MacroVars[i].Name;
    case NameTable::Labels:
        return run.MacroLabels[i].Name;
    case NameTable::Groups:
        break;
    }
    return run.MacroGroups[i].Name;
}
}

int FindName(const MacroRun &run, const QString &name, NameTable table)
{
    const int last = table == NameTable::Groups ? run.MacroGroupCount : MacroTableSize;
    for (int i = 1; i <= last; ++i) {
        const QString &entry = tableName(run, table, i);
        if (entry.isEmpty())
            return 0;
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

}
