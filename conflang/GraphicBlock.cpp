// The graphic block's key lines, its reader and the lines its writer makes.
#include "GraphicBlock.h"

#include "MiscFunctions.h"
#include "PictureFiles.h"
#include "TextFunctions_conf.h"
#include "a__Variables.h"

#include <cmath>

namespace TextFunctions {

// Reads the picture settings that follow a picture line and makes the values to write back.
// GraphicBlockKeyLines finds the key lines for both directions: ReadGraphicBlockLines turns them
// into the record's values, and GraphicBlockRewrites pairs them with text made from such a record.
// Keys travel as indexes, so this array, the key enum and the writer's values must keep one order.
// KeyLineWithValue builds a line from its old text and a new value.
const std::array<QLatin1StringView, GraphicBlockKeyCount> GraphicBlockKeys = {
    QLatin1StringView(".xpos:"),        QLatin1StringView(".ypos:"),   QLatin1StringView(".frames:"),
    QLatin1StringView(".delay:"),       QLatin1StringView(".anim_mode:"), QLatin1StringView(".start_frame:"),
    QLatin1StringView(".global_sync:"), QLatin1StringView(".offset:"), QLatin1StringView(".name:"),
};

QString GraphicBlockElementText(const QString &pictureLine)
{
    const QString line = pictureLine.trimmed();
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? line : line.left(colon);
}

// The first line must be the picture line; offsets count from it. For "rock: a.pcx" the element is
// "rock", and a line "rock.xpos: 4" is found with key XPos and at 4, a column of the trimmed text.
QList<GraphicBlockKeyLine> GraphicBlockKeyLines(const QStringList &lines, BlockWalk walk)
{
    QList<GraphicBlockKeyLine> found;
    if (lines.isEmpty())
        return found;
    const QString element = GraphicBlockElementText(lines.first());
    std::array<bool, GraphicBlockKeyCount> used{};
    bool xposRead = false;
    const qsizetype last = qMin<qsizetype>(lines.size() - 1, GraphicBlockReach);
    for (int offset = 1; offset <= last; ++offset) {
        const QString line = lines[offset].trimmed();
        // The writer tests lines as they stand, so an indented line ends its walk.
        if (!(walk == BlockWalk::Writer ? lines[offset] : line).startsWith(element))
            break;
        // These lines start with the element too but are not the block's own; they are passed over
        // without ending the walk.
        if (line.contains(element + QLatin1String(".CRUMBLED"), Qt::CaseInsensitive)
            || line.contains(element + QLatin1String(".PREVIEW")) || line.contains(element + QLatin1String(".EDITOR")))
            continue;
        // One line can yield several keys. The first line with a key wins, and later ones with the
        // same key are ignored.
        for (int key = 0; key < GraphicBlockKeyCount; ++key) {
            if (used[size_t(key)])
                continue;
            const qsizetype at = line.indexOf(GraphicBlockKeys[size_t(key)]);
            if (at < 0)
                continue;
            // A second ".xpos:" belongs to the next block, so the walk ends there with what it has
            // found.
            if (key == XPos) {
                if (xposRead)
                    return found;
                xposRead = true;
            } else {
                used[size_t(key)] = true;
            }
            found.append({key, offset, line, at});
        }
    }
    return found;
}

void ReadGraphicBlockLines(GraphicBlockRecord &record, const WindowSession &session, const QStringList &lines)
{
    record.GraphicBlockFound.fill(0);
    GraphicBlockValues &block = record.GraphicBlock;
    // Defaults for keys the block lacks; xpos, ypos and pcx keep what they held until a key line
    // is found. A start_frame of -1 means none was given, which a read value can't be, as it is
    // clamped to 0 or more.
    block.start_frame = -1;
    block.global_sync = 0;
    block.offset = 0;
    block.name.clear();
    block.anim_mode = QStringLiteral("loop");
    block.frames = 1;
    block.delay = 1;
    // Must be reset before the loop: ParseAnimMode only ever sets it to -1.
    block.reverse = 1;
    block.element.clear();
    for (const GraphicBlockKeyLine &line : GraphicBlockKeyLines(lines, BlockWalk::Reader)) {
        const QString value = MiscFunctions::CleanLine(line.text.mid(line.at + GraphicBlockKeys[size_t(line.key)].size()));
        switch (line.key) {
        case XPos:
            block.xpos = ClampVal(value, 0, 32767);
            // Takes in more than the picture line's element when the key line does:
            // "rock.falling.xpos: 3" gives "rock.falling".
            block.element = line.text.left(line.at);
            break;
        case YPos:
            block.ypos = ClampVal(value, 0, 32767);
            break;
        case Frames:
            block.frames = ClampVal(value, 1, 32767);
            break;
        case Delay:
            block.delay = ClampVal(value, 1, 5000000);
            break;
        case AnimMode:
            block.anim_mode = ParseAnimMode(value, block.reverse);
            break;
        case StartFrame:
            block.start_frame = ClampVal(value, 0, 32767);
            break;
        case GlobalSync:
            // Any other word leaves global_sync at 0, yet the key is still marked as found.
            if (value.toLower() == QLatin1String("true"))
                block.global_sync = 1;
            break;
        case Offset:
            block.offset = ClampVal(value, 0, 32767);
            break;
        case Name:
            block.name = value;
            break;
        }
        record.GraphicBlockFound[size_t(line.key)] = 1;
        block.pcx = session.PcxFileName;
    }
}

// The record is written as it stands: "reverse" goes back into the anim_mode word and a missing
// start frame is written as 0, without changing the record itself.
QList<GraphicBlockRewrite> GraphicBlockRewrites(const GraphicBlockRecord &record, const QStringList &lines)
{
    const GraphicBlockValues &block = record.GraphicBlock;
    // Undoes ParseAnimMode: "loop" with reverse -1 becomes "reverse", "pingpong" becomes
    // "pingpong,reverse".
    QString animMode = block.anim_mode;
    if (block.reverse == -1)
        animMode = animMode == QLatin1String("loop") ? QStringLiteral("reverse") : animMode + QLatin1String(",reverse");
    // Same order as GraphicBlockKey.
    const QString values[GraphicBlockKeyCount] = {
        QString::number(block.xpos),
        QString::number(block.ypos),
        QString::number(block.frames),
        QString::number(block.delay),
        animMode,
        QString::number(block.start_frame == -1 ? 0 : block.start_frame),
        block.global_sync == 1 ? QStringLiteral("true") : QStringLiteral("false"),
        QString::number(block.offset),
        block.name,
    };
    // Only key lines already in the text get a rewrite; a key without a line is not added.
    QList<GraphicBlockRewrite> rewrites;
    for (const GraphicBlockKeyLine &line : GraphicBlockKeyLines(lines, BlockWalk::Writer))
        rewrites.append({line.offset, line.text, values[line.key]});
    return rewrites;
}

QString KeyLineWithValue(const UserSettings &settings, const QString &lineText, const QString &value)
{
    // Indentation and whatever followed the first colon are dropped. Without a colon the key is
    // empty, and only padding and value remain.
    const QString line = lineText.trimmed();
    const qsizetype colon = line.indexOf(u':');
    const QString key = colon < 0 ? QString() : line.left(colon + 1);
    return key + GetValuePadding(settings, key) + value;
}

// Text over seven characters gives max without being parsed; that length still holds the largest
// limit used here, 5000000. Empty text gives min. With limits 0 and 32767, "40000" gives 32767.
qint32 ClampVal(const QString &text, qint32 min, qint32 max)
{
    if (text.size() > 7)
        return max;
    if (text.isEmpty())
        return min;
    const double number = std::nearbyint(MiscFunctions::LeadingNumber(text));
    // Written as a negation so that NaN also ends at min; after both tests the cast is within
    // range.
    if (!(number >= min))
        return min;
    if (number > max)
        return max;
    return qint32(number);
}

QString ParseAnimMode(const QString &text, int &reverse)
{
    QString mode = text.toLower();
    if (!mode.contains(QLatin1String("reverse")))
        return mode;
    // reverse is left alone when the word is absent, so the caller must set it first.
    // "pingpong,reverse" gives "pingpong", and "reverse" alone gives "loop".
    reverse = -1;
    mode.replace(QLatin1String("reverse"), QLatin1String(" "));
    mode.replace(u',', u' ');
    mode = mode.trimmed();
    return mode.isEmpty() ? QStringLiteral("loop") : mode;
}

bool IsPictureLine(const QString &line)
{
    return PictureFiles::MentionsPictureFile(line);
}

// Compares only as many characters as fileName has, so text after the name in entry doesn't
// matter; an empty fileName matches every entry.
bool PictureEntryMatches(const QString &entry, const QString &fileName)
{
    return entry.left(fileName.size()).compare(fileName, Qt::CaseInsensitive) == 0;
}

}
