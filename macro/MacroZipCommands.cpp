// zip, unzip, ziplist and resunpack: archives, and the resources of the running package.
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "modFSO.h"
#include "ZipArchive.h"
#include "modZip.h"

#include <QFileInfo>

namespace Macro {

namespace {

// The archive lies in the source itself (or is the source): zipping would add it to itself.
bool archiveInsideSource(const QString &source, const QString &archive)
{
    const QString from = QFileInfo(modFSO::GetAbsolutePath(source)).canonicalFilePath();
    const QFileInfo to(modFSO::GetAbsolutePath(archive));
    const QString target = to.exists() ? to.canonicalFilePath()
                                       : QFileInfo(to.path()).canonicalFilePath() + u'/' + to.fileName();
    return !from.isEmpty() && (target == from || target.startsWith(from + u'/'));
}

// zip <source> <archive>: a file or a folder with everything below it, in the wait window.
void zip(MacroContext &ctx)
{
    const std::optional<QStringList> a = TextArguments(ctx, 2);
    if (!a)
        return;
    const QString source = ExistingPath(a->at(0)), &archive = a->at(1);
    if (EntryRefused(ctx, archive, false, Touch::Write))
        return;
    const bool zipped = !archiveInsideSource(source, archive) && WithRunEditorShown(ctx, [&] {
        return ctx.host.runZipWindow(0, modFSO::GetAbsolutePath(source), modFSO::GetAbsolutePath(archive), QString()).ok;
    });
    ctx.g.shared.ZipSucceeded = zipped;
    if (!zipped)
        Fail(ctx, ZipArchiveText.arg(source, archive));
}

// unzip <entries> <archive> <folder>: the entries under their stored folders. Nothing is unpacked when
// an entry is refused; the message says which and why.
void unzip(MacroContext &ctx)
{
    const std::optional<QStringList> a = TextArguments(ctx, 3);
    if (!a)
        return;
    const QString &entries = a->at(0), archive = ExistingPath(a->at(1)), folder = ExistingPath(a->at(2));
    if (EntryRefused(ctx, folder, true, Touch::Write))
        return;
    // Every entry of the archive, as it would land, passes the rule a filecopy or dirmake of it would
    // (the archive's entries, not only those the pattern picks: the pattern is the zip tool's own).
    QStringList names;
    if (ZipArchive::ListEntries(modFSO::ToInternalPath(archive), names).ok) {
        Fail(ctx, EntriesRefusal(ctx.g, folder, names));
        if (!ctx.run.MacroError.isEmpty())
            return;
    }
    const Result unzipped = WithRunEditorShown(ctx, [&] {
        return ctx.host.runZipWindow(1, entries, modFSO::GetAbsolutePath(archive), modFSO::GetAbsolutePath(folder));
    });
    ctx.g.shared.ZipSucceeded = unzipped.ok;
    if (!unzipped.ok)
        Fail(ctx, ZipUnpackText.arg(entries, archive, folder) + (unzipped.reason.isEmpty() ? QString() : QStringLiteral("^^") + unzipped.reason));
}

// ziplist <archive> <title>: the archive's entries in the choice dialog's tree.
void ziplist(MacroContext &ctx)
{
    const std::optional<QStringList> a = TextArguments(ctx, 2);
    if (!a)
        return;
    const QString archive = ExistingPath(a->at(0));
    ctx.run.strMacroMultiTitle = a->at(1);
    if (!modZip::ZipListToFile(ctx.g, modFSO::ToInternalPath(archive))) {
        Fail(ctx, ZipFileErrorText + archive);
        return;
    }
    MacroChoiceRequest request;
    request.mode = 5;
    request.title = a->at(1);
    request.zipListing = std::exchange(ctx.g.shared.ZipListFile, QStringList());
    ShowChoice(ctx, request);
}

// resunpack <resource> <target>: a member of the running package to a file; an existing target is
// kept while file protection is on. The zip driver shows its own failures and stops the run.
void resunpack(MacroContext &ctx)
{
    const std::optional<QStringList> a = TextArguments(ctx, 2);
    if (!a)
        return;
    const QString &resource = a->at(0), &target = a->at(1);
    if (EntryRefused(ctx, target, false, Touch::Write))
        return;
    const QString package = RunPackage(ctx);
    if (package.isEmpty()) {
        Fail(ctx, UnsavedResourcesText);
        return;
    }
    const QFileInfo existing(modFSO::ToInternalPath(target));
    if (!ctx.run.MacroFileOverwrite && (existing.exists() || existing.isSymLink())) {
        Fail(ctx, ResourceUnpackText.arg(resource, target));
        return;
    }
    modZip::ZipExtractFile(ctx.g, ctx.g, resource, modFSO::ToInternalPath(target), package, HostZipMessages(ctx.host));
}

const MacroCommand ZipRows[] = {
    {"zip", zip, Gate::Active, Guard::SystemSafe, CountOnly(2)},
    {"unzip", unzip, Gate::Active, Guard::SystemSafe, CountOnly(3)},
    {"ziplist", ziplist, Gate::Active, Guard::SystemSafe, CountOnly(2)},
    {"resunpack", resunpack, Gate::Active, Guard::SystemSafe, ArgRule{2}},
};

}

std::span<const MacroCommand> ZipCommands() { return ZipRows; }

}
