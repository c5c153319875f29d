// The run's list of texts (listadd, listset, listget, listclear, listcheck, listshow) and the element
// picker (pickelement).
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "MacroValues.h"
#include "MiscFunctions.h"

namespace Macro {

namespace {

// Keeps a list of texts in the run's fixed table, in slots 1 to MacroListCount, so the index in a
// macro is the slot number itself. Adding raises the count, clearing sets it back to 0, and the
// other list words trust it as the upper bound. Results are left in fields of the run, while
// listshow and pickelement fill a request and pass it to ShowChoice. Failed arguments end a word
// before it changes the list.
QString bounds(const char *word, int count)
{
    return QString::fromLatin1(word) + QStringLiteral(" out of bounds. Current list bounds are: 1 to ")
        + QString::number(count);
}

// listadd <value>: an empty value is an empty item.
void listadd(MacroContext &ctx)
{
    const std::optional<QString> value = TextArgument(ctx, 1);
    if (!value)
        return;
    MacroRun &run = ctx.run;
    if (run.MacroListCount >= MacroTableSize) {
        Fail(run, ListLimitText);
        return;
    }
    // The count is raised first, so the first item goes to slot 1 and the last one allowed to slot
    // MacroTableSize.
    run.MacroListItems[++run.MacroListCount] = *value;
}

// Both arguments are evaluated before the index is compared with the bounds, so an error in the
// value is reported first. Only existing items can be replaced; the list never grows here.
void listset(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const std::optional<qint32> index = NumberArgument(ctx, 1);
    if (!index)
        return;
    const std::optional<QString> value = TextArgument(ctx, 2);
    if (!value)
        return;
    if (*index < 1 || *index > run.MacroListCount)
        Fail(run, bounds("SetList", run.MacroListCount));
    else
        run.MacroListItems[*index] = *value;
}

// An empty list has its own message, as bounds of "1 to 0" would say little. On failure the result
// of the last successful listget stays in place.
void listget(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const std::optional<qint32> index = NumberArgument(ctx, 1);
    if (!index)
        return;
    if (run.MacroListCount == 0)
        Fail(run, EmptyListText);
    else if (*index < 1 || *index > run.MacroListCount)
        Fail(run, bounds("ListGet", run.MacroListCount));
    else
        run.strMacroLastListGet = run.MacroListItems[*index];
}

void listclear(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    // Slots above the count need no clearing, because listadd overwrites a slot before the count
    // makes it visible.
    for (int i = 0; i <= run.MacroListCount; ++i)
        run.MacroListItems[i].clear();
    run.MacroListCount = 0;
}

// listcheck <value>: "true" when an item equals the value exactly.
void listcheck(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const std::optional<QString> value = TextArgument(ctx, 1);
    if (!value)
        return;
    run.strMacroMultiTitle = *value;
    const auto first = run.MacroListItems.begin() + 1;
    // The search ends after the last used slot, so leftovers are not found and an empty list gives
    // "false". The comparison is case-sensitive.
    const bool found = std::find(first, first + run.MacroListCount, *value) != first + run.MacroListCount;
    run.MacroLastListCheck = found ? QStringLiteral("true") : QStringLiteral("false");
}

// listshow <title>: the items in the choice dialog, or a popup menu with the title "popup".
void listshow(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    // Tested before the title is evaluated, so an empty list is reported even when the title is
    // faulty too.
    if (run.MacroListCount == 0) {
        Fail(run, EmptyListText);
        return;
    }
    const std::optional<QString> title = TextArgument(ctx, 1);
    if (!title)
        return;
    run.strMacroMultiTitle = *title;
    MacroChoiceRequest request;
    request.title = *title;
    // The used slots are copied into the request, leaving out slot 0.
    request.items = QStringList(run.MacroListItems.begin() + 1, run.MacroListItems.begin() + 1 + run.MacroListCount);
    ShowChoice(ctx, request);
}

// pickelement <mode> <title>: pickall, pickelement or pickaction, in any case.
void pickelement(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    // The mode is evaluated like any value, so it may come from an expression and not just a
    // literal word.
    const QString mode = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    const std::optional<QString> title = TextArgument(ctx, 2);
    if (!title)
        return;
    run.strMacroMultiTitle = *title;
    const QString lower = mode.toLower();
    MacroChoiceRequest request;
    request.title = *title;
    if (lower == u"pickall")
        request.mode = 1;
    else if (lower == u"pickelement")
        request.mode = 3;
    else if (lower == u"pickaction")
        request.mode = 4;
    else {
        // An unknown mode is refused only after the title has been evaluated and stored, but
        // before a dialog opens.
        Fail(run, PickElementFormatText);
        return;
    }
    ShowChoice(ctx, request);
}

// Handlers such as pickelement index MacroWords directly and rely on the argument rule in their
// row for the word to be there.
const MacroCommand ListRows[] = {
    {"listadd", listadd, Gate::Active, Guard::None, CountOnly(1)},
    {"listset", listset, Gate::Active, Guard::None, CountOnly(2)},
    {"listget", listget, Gate::Active, Guard::None, CountOnly(1)},
    {"listclear", listclear, Gate::Active, Guard::None, ArgRule{0}},
    {"listcheck", listcheck, Gate::Active, Guard::None, ArgRule{1}},
    {"listshow", listshow, Gate::Active, Guard::None, ArgRule{1}},
    {"pickelement", pickelement, Gate::Active, Guard::None, ArgRule{2}},
};

}

std::span<const MacroCommand> ListCommands() { return ListRows; }

}
