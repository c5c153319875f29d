// The rules of an element's graphic block as text: its key lines, how their values are read into the
// graphic block record and how the record is written back into them.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct GraphicBlockRecord;
struct UserSettings;
struct WindowSession;

namespace TextFunctions {

// The keys of a block, in the order of GraphicBlockFound.
enum GraphicBlockKey { XPos, YPos, Frames, Delay, AnimMode, StartFrame, GlobalSync, Offset, Name };
constexpr int GraphicBlockKeyCount = 9;
extern const std::array<QLatin1StringView, GraphicBlockKeyCount> GraphicBlockKeys;  // ".xpos:" ...

// Lines looked at below a block's picture line.
constexpr int GraphicBlockReach = 31;

// One key of a block as it stands in a line: the key, the line's distance below the picture line,
// the line without the blanks around it, and where the key text starts in it.
struct GraphicBlockKeyLine {
    int key = 0;
    int offset = 0;
    QString text;
    qsizetype at = 0;
};

// The element text of a picture line: the line trimmed, up to its first ":".
QString GraphicBlockElementText(const QString &pictureLine);

// Whether a walk compares lines trimmed (the reader) or as they stand (the writer).
enum class BlockWalk { Reader, Writer };

// The key lines of the block whose picture line is lines[0], lines[1..] being the lines below it.
// Lines are read trimmed; the block ends at the first line that does not start with the element text
// (with case) or at a second ".xpos:" (the next action's block). Sub-block lines (the element text
// followed by ".CRUMBLED" in any case, ".PREVIEW" or ".EDITOR") are passed over. Each key but ".xpos:"
// counts at its first line only. The writer's walk also ends at a line that begins with a blank.
QList<GraphicBlockKeyLine> GraphicBlockKeyLines(const QStringList &lines, BlockWalk walk);

// Resets the record to the reader's starting values (xpos, ypos and pcx stay) and reads the block
// into it and into GraphicBlockFound; every key read sets pcx to PcxFileName.
void ReadGraphicBlockLines(GraphicBlockRecord &record, const WindowSession &session, const QStringList &lines);

// The lines the writer changes: each key line that the block has, by its distance below the picture
// line, as it stands trimmed, with the record's value for it.
struct GraphicBlockRewrite {
    int offset = 0;
    QString lineText;
    QString value;
};
QList<GraphicBlockRewrite> GraphicBlockRewrites(const GraphicBlockRecord &record, const QStringList &lines);

// A trimmed line's key up to and including its first ":", the value padding and the value.
QString KeyLineWithValue(const UserSettings &settings, const QString &lineText, const QString &value);

// A whole number from a value: max for a text longer than 7 characters, min for an empty one, else
// its leading number rounded half to even and kept within min..max.
qint32 ClampVal(const QString &text, qint32 min, qint32 max);
// The anim_mode word in lower case. With "reverse" in it, reverse becomes -1 and the word is what is
// left without "reverse" and commas ("loop" when nothing is); otherwise reverse stays.
QString ParseAnimMode(const QString &text, int &reverse);

// A picture line names a picture file the game loads (".png", ".pcx", ... in any case).
bool IsPictureLine(const QString &line);
// Whether a list entry begins with the file name, without regard to case.
bool PictureEntryMatches(const QString &entry, const QString &fileName);

}
