// The line rules of the configuration tools.
#include "TextFunctions_conf.h"

#include "MiscFunctions.h"
#include "a__Variables.h"

namespace TextFunctions {

// Builds and recognises single lines of configuration text; the functions keep nothing between
// calls and work from the settings, tables and strings passed in. TidyLine and QuickElementLines
// both take their gap from GetValuePadding, so tidied and generated lines put their values in the
// same column. SeparatorPrefix serves the builder for long titles as well as the test in
// IsCommentSeparator, so separators written under other settings characters are not recognised
// after a change.
QString GetValuePadding(const UserSettings &settings, const QString &key)
{
    return ValuePadding(settings.SuperTab == 1, settings.SpacerWidth, key);
}

QString ValuePadding(bool tab, int valueColumn, const QString &key)
{
    if (tab)
        return QStringLiteral("\t");
    // Counts columns from 1: with column 20 and the key "name:" (5 characters) this gives 14
    // blanks, so the value starts at character 20. A key of 19 characters leaves 0 and the value
    // follows it directly.
    const qsizetype blanks = valueColumn - key.size() - 1;
    return blanks < 1 ? QString() : QString(blanks, u' ');
}

QString UncommentLine(const QString &line)
{
    return line.startsWith(u'#') ? line.mid(1) : line;
}

// The value is only trimmed: a tidy-up aligns values and must not change what they say, so tabs,
// "~" and letters beyond ASCII inside a value stay.
QString TidyLine(const UserSettings &settings, const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return line;
    const QString key = line.left(colon + 1);
    const QString rest = line.mid(colon + 1);
    // The second loop stops at start, so a rest of three blanks ends with start = end = 3 and an
    // empty value, not a negative length.
    qsizetype start = 0, end = rest.size();
    while (start < end && rest[start].unicode() < 33)
        ++start;
    while (end > start && rest[end - 1].unicode() < 33)
        --end;
    // Tests the untrimmed rest: a colon followed only by blanks gets an empty value, not the
    // marker.
    const QString value = rest.isEmpty() ? QStringLiteral("[MISSING VALUE!]") : rest.mid(start, end - start);
    return key + GetValuePadding(settings, key) + value;
}

QString SeparatorPrefix(const UserSettings &settings)
{
    return u'#' + settings.LineCommentSearchChar + settings.LineCommentLineChar;
}

bool IsCommentSeparator(const UserSettings &settings, const QString &line)
{
    return line.startsWith(SeparatorPrefix(settings));
}

// A short title sits in the middle of a rule W + 1 characters long (W = SpacerWidth + 15); a long
// one follows the prefix.
QString CommentSeparatorLine(const UserSettings &settings, const QString &title, const QString &icon)
{
    if (title.isEmpty())
        return QString();
    const QString framed = u' ' + title + u' ';
    const int length = int(framed.size());
    const int width = settings.SpacerWidth + 15;
    QString line;
    // With SpacerWidth 30, width is 45. The title "Gems" is framed to 6 characters, so with
    // one-character settings the rule has 46 characters and the title starts at index 22 - 3 + 1 =
    // 20, leaving 20 characters on either side.
    if (length < width - 1) {
        line = u'#' + settings.LineCommentSearchChar + settings.LineCommentLineChar.repeated(width - 1);
        // Written over the rule from character width/2 - length/2 + 2 (from 1); the rule never grows.
        const int from = width / 2 - length / 2 + 1;
        if (from < line.size()) {
            const int count = qMin(length, int(line.size()) - from);
            line.replace(from, count, framed.left(count));
        }
    } else {
        line = SeparatorPrefix(settings) + framed;
    }
    return line + icon;
}

QString SeparatorIconText(int cell)
{
    if (cell >= 1 && cell <= 10)
        return QString(QChar(u'0' + (cell - 1)));
    if (cell >= 11 && cell <= 36)
        return QString(QChar(u'a' + (cell - 11)));
    if (cell >= 37 && cell <= 62)
        return QString(QChar(u'A' + (cell - 37)));
    // Cell 0 and any number outside 1..62 end here, so both mean a separator without an icon.
    return QString();
}

QString QuickElementName(const QString &selection)
{
    QString name = MiscFunctions::CleanLine(selection);
    name.remove(u' ');
    // The end is tested on the already shortened name: a lone "." is empty by then, and ".gem:"
    // becomes "gem".
    if (name.startsWith(u'.') || name.startsWith(u':'))
        name.remove(0, 1);
    if (name.endsWith(u'.') || name.endsWith(u':'))
        name.chop(1);
    return name;
}

QStringList QuickElementLines(const UserSettings &settings, const ModeLanguageTables &tables,
                              const GraphicBlockRecord &record, const QString &name, const std::array<int, 10> &flags)
{
    const GraphicBlockValues &block = record.GraphicBlock;
    const auto line = [&settings](const QString &key, const QString &value) {
        return key + GetValuePadding(settings, key) + value;
    };
    // Same order as GraphicPropertyKeys.
    const QString values[9] = {
        QString::number(block.xpos),
        QString::number(block.ypos),
        QString::number(block.frames),
        QString::number(block.delay),
        block.anim_mode,
        QString::number(block.start_frame),
        block.name.isEmpty() ? name : block.name,
        block.global_sync == 1 ? QStringLiteral("true") : QStringLiteral("false"),
        QString::number(block.offset),
    };
    constexpr int StartFrame = 5, EditorGroup = 9;
    // The head line is written whatever the flags say.
    QStringList lines{line(name + u':', block.pcx)};
    for (int i = 0; i < 9; ++i) {
        if (flags[size_t(i)] != 1 || (i == StartFrame && block.start_frame == -1))
            continue;
        // Flag, key and value share the index i, so a new property has to take the same place in
        // all three.
        lines.append(line(name + u'.' + tables.GraphicPropertyKeys[size_t(i)] + u':', values[i]));
    }
    if (flags[EditorGroup] == 1) {
        // These repeat the block's own picture and position, even when flags 0 and 1 leave xpos
        // and ypos out above.
        lines.append(line(name + QStringLiteral(".EDITOR:"), block.pcx));
        lines.append(line(name + QStringLiteral(".EDITOR.xpos:"), values[0]));
        lines.append(line(name + QStringLiteral(".EDITOR.ypos:"), values[1]));
    }
    return lines;
}

}
