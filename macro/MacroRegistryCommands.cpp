// regwrite, regread and regdelete: a package's own key in the user's registry.
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "a__Variables.h"
#include "cRegistry.h"
#include "modFSO.h"

namespace Macro {

namespace {

// The three words share the steps up to the key; the word decides the last.
void registryWord(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const std::optional<QString> name = TextArgument(ctx, 1);
    if (!name)
        return;
    QString text;
    // The second argument is optional here: regwrite with a name alone stores an empty text.
    if (run.MacroWords.size() > 2) {
        const std::optional<QString> second = TextArgument(ctx, 2);
        if (!second)
            return;
        text = *second;
    }
    // The package's base name is part of the key, so a program without a package has nowhere to
    // keep values and stops before the registry is used.
    const QString package = RunPackage(ctx);
    if (package.isEmpty()) {
        Fail(run, UnsavedRegistryText);
        return;
    }
    cRegistry registry;
    registry.SetClassKey(cRegistry::HKEY_CURRENT_USER);
    registry.SetValueType(cRegistry::REG_SZ);
    registry.SetSectionKey(QStringLiteral("Software\\\\QuarlindBASIC\\\\") + modFSO::GetBaseName(package, false));
    registry.SetValueKey(*name);
    // The word is lowered before it is compared, so its case in the program does not matter.
    const QString word = run.MacroWords[0].toLower();
    if (word == u"regwrite") {
        if (!registry.SetValue(text))
            Fail(run, registry.LastError().Description);
    } else if (word == u"regread") {
        // For regread the second argument is a target, so the word is taken as written and not as
        // the value evaluated above. A missing word reads as empty and ends in the error below.
        const QString variable = run.MacroWords.value(2);
        if (variable.isEmpty()) {
            Fail(run, MissingValueText);
            return;
        }
        if (!CheckNameSigil(run, variable, false, false))
            return;
        // Slot 0 of the variable table is never used, so it can mean "not found".
        const int slot = FindName(run, variable, NameTable::Variables);
        if (slot == 0)
            Fail(run, NoSuchVariableText + text);
        else
            run.MacroVars[slot].SetValue(registry.Value().toString());
    } else {
        registry.DeleteKey();
    }
}

const MacroCommand RegistryRows[] = {
    {"regwrite", registryWord, Gate::Active, Guard::None, ArgRule{1, false, true}},
    {"regread", registryWord, Gate::Active, Guard::None, ArgRule{1, false, true}},
    {"regdelete", registryWord, Gate::Active, Guard::None, ArgRule{1, false, true}},
};

}

std::span<const MacroCommand> RegistryCommands() { return RegistryRows; }

}
