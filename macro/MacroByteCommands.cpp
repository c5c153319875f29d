// peek, poke, pokeadd, pkoffset and fileattrib: bytes and attributes of files.
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "MacroSystemValues.h"
#include "MacroValues.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace Macro {

namespace {

// "2bit" is one byte, "4bit" two bytes high byte first; none for any other width.
std::optional<int> widthOf(MacroContext &ctx, int index)
{
    const QString width = EvaluateValue(ctx, ctx.run.MacroWords[index]);
    if (width.compare(u"2bit", Qt::CaseInsensitive) == 0)
        return 1;
    if (width.compare(u"4bit", Qt::CaseInsensitive) == 0)
        return 2;
    return std::nullopt;
}

// peek <address> <width>: the value at the address plus the offset (twice for two bytes). A missing
// file has no bytes and is not created.
void peek(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    run.MacroLastPeek = QStringLiteral("-1");
    const std::optional<qint32> address = NumberArgument(ctx, 1);
    if (!address)
        return;
    const std::optional<int> width = widthOf(ctx, 2);
    if (!run.MacroError.isEmpty())
        return;
    if (!width) {
        Fail(run, PeekFormatText);
        return;
    }
    const qint64 at = qint64(*address) + qint64(*width) * run.MacroPeekOffset;
    QFile file(modFSO::ToInternalPath(run.MacroLastFilePath));
    // Only a failed open looks further: a missing file has no bytes, anything else is locked.
    const bool opened = !run.MacroLastFilePath.isEmpty() && file.open(QIODevice::ReadOnly);
    if (!opened && (run.MacroLastFilePath.isEmpty() || QFileInfo(file).exists())) {
        Fail(run, PeekLockedText);
        return;
    }
    const qint64 size = opened ? file.size() : 0;
    unsigned char bytes[2] = {};
    if (at < 0 || at + *width > size || !file.seek(at) || file.read(reinterpret_cast<char *>(bytes), *width) != *width) {
        Fail(run, PeekBoundsText.arg(QString::number(size), QString::number(at)));
        return;
    }
    run.MacroLastPeek = QString::number(*width == 2 ? bytes[0] * 256 + bytes[1] : bytes[0]);
}

// poke and pokeadd: the current file must exist before the arguments are looked at. Only the named
// bytes are written, in place; pokeadd appends them. Nothing is written after a refusal.
void writeBytes(MacroContext &ctx, bool append)
{
    MacroRun &run = ctx.run;
    const QString lastPeek = std::exchange(run.MacroLastPeek, QStringLiteral("-1"));
    const QString &path = run.MacroLastFilePath;
    if (path.isEmpty()) {
        Fail(run, PokeWithoutFileText);
        return;
    }
    const QFileInfo info(modFSO::ToInternalPath(path));
    if (!info.isFile()) {
        Fail(run, FileNotFoundText + path);
        return;
    }
    if (EntryRefused(ctx, path, false, Touch::Write))
        return;
    if (!CheckArgCount(run, run.MacroWords, CountOnly(append ? 2 : 3)))
        return;
    std::optional<qint32> address = 0;
    if (!append && !(address = NumberArgument(ctx, 1)))
        return;
    const int valueIndex = append ? 1 : 2;
    const std::optional<qint32> value = NumberArgument(ctx, valueIndex);
    if (!value)
        return;
    const std::optional<int> width = widthOf(ctx, valueIndex + 1);
    if (!run.MacroError.isEmpty())
        return;
    if (!width) {
        Fail(run, PokeFormatText);
        return;
    }
    const qint64 size = info.size();
    const qint64 at = append ? size : qint64(*address) + qint64(*width) * run.MacroPeekOffset;
    const bool fits = *value >= 0 && *value <= (*width == 2 ? 65535 : 255);
    const bool inside = at >= 0 && at + *width <= (append ? size + *width : size);
    // One byte checks the value first, two bytes the address first.
    if (!fits && (*width == 1 || inside)) {
        Fail(run, PokeValueRangeText
            + QString::number(*value));
        return;
    }
    if (!inside) {
        Fail(run, PokeBoundsText.arg(QString::number(size), QString::number(at)));
        return;
    }
    const char bytes[2] = {char(*width == 2 ? *value >> 8 : *value), char(*value & 0xff)};
    QFile file(info.filePath());
    const bool written = file.open(append ? QIODevice::Append : QIODevice::ReadWrite) && file.seek(append ? file.size() : at)
        && file.write(*width == 2 ? bytes : bytes + 1, *width) == *width && file.flush();
    ClearLastFileCrc(run);
    if (!written) {
        Fail(run, PokeLockedText);
        return;
    }
    run.MacroLastPeek = lastPeek;
}

void poke(MacroContext &ctx) { writeBytes(ctx, false); }
void pokeadd(MacroContext &ctx) { writeBytes(ctx, true); }

// pkoffset =<n> or -<n>: the offset is replaced, not moved.
void pkoffset(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString &word = run.MacroWords[1];
    const QString text = EvaluateValue(ctx, DropFirstChar(run, word));
    if (!run.MacroError.isEmpty())
        return;
    const qint32 n = ToLong(run, text);
    if (!run.MacroError.isEmpty())
        return;
    if (word.startsWith(u'='))
        run.MacroPeekOffset = n;
    else if (word.startsWith(u'-'))
        run.MacroPeekOffset = -n;
    else
        Fail(run, PeekOffsetSignText);
}

// fileattrib <path> <letters>: the letters as written.
void fileattrib(MacroContext &ctx)
{
    const std::optional<QString> path = ExistingPathArgument(ctx, 1);
    if (!path)
        return;
    const bool folder = modFSO::FolderExists(*path);
    if (!folder && !modFSO::FileExists(*path))
        Fail(ctx, EntryMissingText + *path);
    else if (!EntryRefused(ctx, *path, folder, Touch::Write) && !modFSO::SetAttributesFromText(*path, ctx.run.MacroWords[2]))
        Fail(ctx, AttributesFailedText + *path);
}

const MacroCommand ByteRows[] = {
    {"peek", peek, Gate::Active, Guard::None, CountOnly(2)},
    {"poke", poke, Gate::Active, Guard::SystemSafe, std::nullopt},
    {"pokeadd", pokeadd, Gate::Active, Guard::SystemSafe, std::nullopt},
    {"pkoffset", pkoffset, Gate::Active, Guard::None, CountOnly(1)},
    {"fileattrib", fileattrib, Gate::Active, Guard::SystemSafe, ArgRule{2}},
};

}

std::span<const MacroCommand> ByteCommands() { return ByteRows; }

}
