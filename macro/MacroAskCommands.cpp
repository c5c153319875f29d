// ask, askload, asksave and askdir: the input box, the file dialogs and the folder browser.
#include "MacroCommands.h"
#include "MacroFileSupport.h"
#include "MacroValues.h"

#include <QDir>

namespace Macro {

namespace {

// ask <prompt> <title>: an empty answer is a cancel; a number is kept as its rounded whole number.
void ask(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    run.MacroLastMessageResult = QStringLiteral("ok");
    const std::optional<QStringList> a = TextArguments(ctx, 2);
    if (!a)
        return;
    const QString answer =
        WithRunEditorShown(ctx, [&] { return ctx.host.inputBox(a->at(0), a->at(1), ctx.keep.MacroLastAsk); });
    if (answer.isEmpty())
        run.MacroLastMessageResult = QStringLiteral("cancel");
    ctx.keep.MacroLastAsk = IsNumeric(answer) ? QString::number(ToLong(run, answer)) : answer;
}

// "*.*" means every name, with or without a dot, as the user expects of it.
QString dialogPatterns(const QString &pattern)
{
    QStringList patterns = pattern.split(u';');
    for (QString &p : patterns)
        if (p.trimmed() == u"*.*")
            p = QStringLiteral("*");
    return patterns.join(u';');
}

// askload and asksave <pattern> <title>: one filter built from the pattern, starting in the current
// folder.
void askFile(MacroContext &ctx, bool save)
{
    MacroRun &run = ctx.run;
    const QString pattern = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    const std::optional<QString> title = TextArgument(ctx, 2);
    if (!title)
        return;
    SetLastFile(run, QString());
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = *title;
    request.filter = QStringLiteral("Files (") + pattern + QStringLiteral(")|") + dialogPatterns(pattern);
    request.startFolder = QDir::currentPath();
    request.save = save;
    request.confirmOverwrite = save;
    SetLastFile(run, WithRunEditorShown(ctx, [&] { return ctx.host.fileDialog(request); }));
}

void askload(MacroContext &ctx) { askFile(ctx, false); }
void asksave(MacroContext &ctx) { askFile(ctx, true); }

void askdir(MacroContext &ctx)
{
    const std::optional<QString> title = TextArgument(ctx, 1);
    if (!title)
        return;
    SetLastFile(ctx.run, QString());
    SetLastFile(ctx.run, WithRunEditorShown(ctx, [&] { return ctx.host.browseForFolder(*title); }));
}

const MacroCommand AskRows[] = {
    {"ask", ask, Gate::Active, Guard::None, ArgRule{2}},
    {"askload", askload, Gate::Active, Guard::None, ArgRule{2}},
    {"asksave", asksave, Gate::Active, Guard::None, ArgRule{2}},
    {"askdir", askdir, Gate::Active, Guard::None, ArgRule{1}},
};

}

std::span<const MacroCommand> AskCommands() { return AskRows; }

}
