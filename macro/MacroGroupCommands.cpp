// Groups: the Group block and its item lines, and GroupAdd, GroupSub and GroupSet.
#include "MacroLevels.h"

#include "MacroErrors.h"
#include "MacroValues.h"

namespace Macro {

namespace {

// The group named by the word as written; 0 with MacroError when there is none.
int groupAt(MacroRun &run, int i)
{
    // The word isn't evaluated, so a group can't be named through an expression here.
    const QString &name = run.MacroWords[i];
    const int g = FindName(run, name, NameTable::Groups);
    if (g == 0)
        Fail(run, GroupMissingText.arg(name));
    return g;
}

// A value for group g: a subgroup's items, or one item.
void addItem(MacroRun &run, int g, const QString &value, bool subgroup)
{
    MacroGroupRecord &group = run.MacroGroups[g];
    // A full group refuses both kinds of value, so the limit is tested before the two ways part.
    if (group.Items.size() >= MacroGroupItemLimit) {
        Fail(run, ItemLimitText);
        return;
    }
    if (subgroup) {
        AddGroupToGroup(run, g, value);
        return;
    }
    // Items and ItemSource run in parallel and must stay the same length. An empty source marks an
    // item added directly, which GroupSub with a subgroup name therefore leaves alone.
    group.Items << value;
    group.ItemSource << QString();
}

QString outOfBounds(const char *word, const QString &groupWord, const MacroGroupRecord &group, qint32 n)
{
    return QStringLiteral("%1 went out of bounds!^^%2 has a range of 1 to %3^^Last Group call: %4")
        .arg(QLatin1StringView(word), groupWord).arg(group.Items.size()).arg(n);
}

// group <name>
void group(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    // Only one group can be open, because item lines go to the single group that MacroGroupCount
    // points at.
    if (run.MacroInGroup) {
        Fail(run, NestedGroupText);
        return;
    }
    QString name = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    // The mark is added when absent, so "group list" and "group ?list" name the same group.
    if (!name.startsWith(u'?'))
        name.prepend(u'?');
    if (FindName(run, name, NameTable::Groups) != 0) {
        Fail(run, GroupExistsText.arg(name));
        return;
    }
    run.MacroGroups << MacroGroupRecord{name, {}, {}};
    // Groups count from 1, since FindName uses 0 for "none". The list must therefore already hold
    // an entry at index 0: with that alone, the first group makes the size 2 and the count 1.
    run.MacroGroupCount = int(run.MacroGroups.size()) - 1;
    run.MacroInGroup = true;
}

void endGroup(MacroContext &ctx)
{
    if (!ctx.run.MacroInGroup)
        Fail(ctx, EndGroupWithoutGroupText);
    // The flag is cleared on the failing path as well, where it is already false.
    ctx.run.MacroInGroup = false;
}

// groupadd ?group <value>
void groupAdd(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const int g = groupAt(run, 1);
    if (g == 0)
        return;
    const QString value = EvaluateValue(ctx, run.MacroWords[2]);
    // The "?" is looked for in the evaluated value, so an expression may yield the name of a
    // subgroup.
    if (run.MacroError.isEmpty())
        addItem(run, g, value, value.startsWith(u'?'));
}

// groupsub ?group <item number or ?subgroup>
void groupSub(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const int g = groupAt(run, 1);
    qint32 n = 0;
    if (g == 0 || !NumberArgument(ctx, 2, n))
        return;
    MacroGroupRecord &group = run.MacroGroups[g];
    if (group.Items.isEmpty()) {
        Fail(run, EmptyGroupText);
        return;
    }
    const QString &word = run.MacroWords[2];
    // With a subgroup name the number in n plays no part; the choice is made on the word as
    // written.
    if (word.startsWith(u'?')) {
        // Every item taken in from that subgroup goes; the others keep their order.
        MacroGroupRecord kept{group.Name, {}, {}};
        for (qsizetype i = 0; i < group.Items.size(); ++i) {
            if (group.ItemSource[i].compare(word, Qt::CaseInsensitive) != 0) {
                kept.Items << group.Items[i];
                kept.ItemSource << group.ItemSource[i];
            }
        }
        // An unchanged size means that no item came from that subgroup, which is an error and
        // leaves the group as it was.
        if (kept.Items.size() == group.Items.size())
            Fail(run, SubgroupMissingText.arg(word, group.Name));
        else
            group = kept;
        return;
    }
    if (n < 1 || n > group.Items.size()) {
        Fail(run, outOfBounds("GroupSub", run.MacroWords[1], group, n));
        return;
    }
    // Both lists lose the same position; otherwise later items would be matched with the wrong
    // source.
    group.Items.removeAt(n - 1);
    group.ItemSource.removeAt(n - 1);
}

// groupset ?group <item number> <value>
void groupSet(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const int g = groupAt(run, 1);
    if (g == 0)
        return;
    // The empty group is reported before the item number is evaluated, so an error in the number
    // doesn't hide it.
    if (run.MacroGroups[g].Items.isEmpty()) {
        Fail(run, EmptyGroupText);
        return;
    }
    qint32 n = 0;
    if (!NumberArgument(ctx, 2, n))
        return;
    MacroGroupRecord &group = run.MacroGroups[g];
    if (n < 1 || n > group.Items.size()) {
        Fail(run, outOfBounds("GroupSet", run.MacroWords[1], group, n));
        return;
    }
    // The table only asks for two arguments, so the third is checked here. A bad item number is
    // thus reported ahead of a missing value.
    if (run.MacroWordCount < 3) {
        Fail(run, GroupSetValueText);
        return;
    }
    const QString value = EvaluateValue(ctx, run.MacroWords[3]);
    // Only the item changes. Its source stays, so a replaced item that came from a subgroup still
    // goes when GroupSub names that subgroup.
    if (run.MacroError.isEmpty())
        run.MacroGroups[g].Items[n - 1] = value;
}

// The words that open and close a block are kept out of If and Case; the others run wherever the
// macro is active.
const MacroCommand GroupRows[] = {
    {"group", group, Gate::NotInIfOrCase, Guard::None, ArgRule{1}},
    {"endgroup", endGroup, Gate::NotInIfOrCase, Guard::None, std::nullopt},
    {"groupadd", groupAdd, Gate::Active, Guard::None, CountOnly(2, true)},
    {"groupsub", groupSub, Gate::Active, Guard::None, CountOnly(2, true)},
    {"groupset", groupSet, Gate::Active, Guard::None, CountOnly(2, true)},
};

}

// The item goes to the group opened last, so this is meant for lines between Group and EndGroup;
// it doesn't test MacroInGroup itself.
void GroupItemLine(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString &word = run.MacroWords[0];
    // Here the test is on the word as written, unlike GroupAdd. A word that only evaluates to text
    // starting with "?" is stored below as a plain item.
    if (word.startsWith(u'?')) {
        addItem(run, run.MacroGroupCount, word, true);
        return;
    }
    const QString value = EvaluateValue(ctx, word);
    if (run.MacroError.isEmpty())
        addItem(run, run.MacroGroupCount, value, false);
}

std::span<const MacroCommand> GroupCommands()
{
    // The table is static, so the span stays valid for the whole run of the program.
    return GroupRows;
}

}
