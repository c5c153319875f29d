// The Edit Element popup's block: its end, the head key's parts and the rebuilt lines.
#include "InjectBlock.h"

#include "MiscFunctions.h"
#include "TextFunctions_conf.h"
#include "a__Variables.h"

namespace {


// Graphic commands by their position in the list, as the popup's boxes assume it.
enum Command { EditorCommandPosition = 16, PreviewCommandPosition = 17, CrumbledCommandPosition = 18 };

// AddCommandLines uses this to choose the LineKind. The comparison is with case, so the command
// list must hold these three names in capitals.
bool isSubCommand(const QString &command)
{
    return command == QLatin1String("PREVIEW") || command == QLatin1String("CRUMBLED")
        || command == QLatin1String("EDITOR");
}

}

int ElementBlockEnd(const QStringList &coms, const QString &key, const QStringList &below, QList<int> &flags)
{
    // Entry 0 of coms is left out, so prefixes[k - 1] belongs to coms[k] and flags[k].
    QStringList prefixes;
    for (qsizetype k = 1; k < coms.size(); ++k)
        prefixes.append((key + u'.' + coms[k]).toLower());
    int misses = 0;
    for (int i = 0; i < below.size(); ++i) {
        const QString line = below[i].toLower();
        bool matched = false;
        // A prefix has no ":" at its end, so a line such as key.EDITOR.xpos matches EDITOR. Where
        // one command's name begins another's, the earlier entry takes the flag.
        for (qsizetype k = 1; k <= prefixes.size() && !matched; ++k) {
            if (line.startsWith(prefixes[k - 1])) {
                if (k < flags.size())
                    flags[k] = 1;
                matched = true;
            }
        }
        // One unmatched line alone does not end the block. For match, other, match, other, other
        // the count reaches 2 at i = 4, which is the distance of below[3], the first of the
        // closing pair.
        misses = matched ? 0 : misses + 1;
        if (misses == 2)
            return i;
    }
    return int(below.size());
}

InjectBlock::InjectBlock(const UserSettings &settings, const ModeLanguageTables &tables, const QStringList &bufferLines)
    : m_settings(settings)
    , m_tables(tables)
    , m_coms(tables.KeywordArrays[Graphics].Lists[GraphicComList])
    , m_buffer(bufferLines)
{
}

void InjectBlock::SplitHeadKey()
{
    QString parts[3], part;
    int index = 0;
    for (const QChar c : m_buffer.value(0)) {
        if (c != u'.' && c != u':') {
            part += c;
            continue;
        }
        // The index goes on counting past 3, so further parts are dropped instead of being written
        // outside the array.
        if (index < 3)
            parts[index] = part;
        ++index;
        part.clear();
        if (c == u':')
            break;
    }
    ElementPart = parts[0];
    ActionPart = parts[1];
    DirectionPart = parts[2];
    const QStringList &actions = m_tables.KeywordArrays[Graphics].Lists[ActionList];
    // Entries 1 to 4 of the action list have to stay the directions. With "left" among them,
    // "gem.left:" moves "left" out of the action, and it replaces any third part.
    for (qsizetype i = 1; i <= 4 && i < actions.size(); ++i) {
        if (ActionPart.toLower() == actions[i]) {
            DirectionPart = ActionPart;
            ActionPart.clear();
            break;
        }
    }
    for (QString *text : {&ActionPart, &DirectionPart})
        if (*text == QLatin1String("CRUMBLED"))
            *text = NonePart;
    // This has to come last: the direction step may have emptied ActionPart, and RekeyLine leaves
    // out a part only when it equals NonePart.
    for (QString *text : {&ElementPart, &ActionPart, &DirectionPart})
        if (text->isEmpty())
            *text = NonePart;
}

QString InjectBlock::RekeyLine(const QString &line) const
{
    QString key = ElementPart;
    if (ActionPart != NonePart)
        key += u'.' + ActionPart;
    if (DirectionPart != NonePart)
        key += u'.' + DirectionPart;
    // With "xpos" in the command list and "pearl" as the only part set, "gem.left.xpos: 5" is
    // passed over at ".left" and cut at ".xpos", which gives "pearl.xpos: 5".
    for (qsizetype at = line.indexOf(u'.'); at >= 0; at = line.indexOf(u'.', at + 1)) {
        for (qsizetype k = 1; k < m_coms.size(); ++k) {
            if (QStringView(line).sliced(at + 1).startsWith(m_coms[k]))
                return key + u'.' + line.sliced(at + 1);
        }
    }
    const qsizetype colon = line.indexOf(u':');
    return key + (colon < 0 ? QString() : line.sliced(colon));
}

QString InjectBlock::AddDefaultTemplateLines(int k, const QString &oldKey) const
{
    struct SubLine {
        const char *key, *value;
    };
    QList<SubLine> subLines;
    // The numbers are positions in the graphic command list, so a change to that list's order has
    // to be made here too.
    switch (k) {
    case 1: case 2: case 6: case 8: case 12: case 13: case 14: case 15:
        return QStringLiteral("0");
    case 3: case 4:
        return QStringLiteral("1");
    case 5:
        return QStringLiteral("loop");
    case 7:
        return QStringLiteral("true");
    case 9:
        return QStringLiteral("Element's Full Name");
    case 10: case 11:
        return QStringLiteral("sand");
    case 19:
        return QStringLiteral("4");
    case EditorCommandPosition:
        subLines = {{"EDITOR.xpos:", "0"}, {"EDITOR.ypos:", "0"}};
        break;
    case PreviewCommandPosition:
        subLines = {{"PREVIEW.xpos:", "0"}, {"PREVIEW.ypos:", "0"}};
        break;
    case CrumbledCommandPosition:
        subLines = {{"CRUMBLED.xpos:", "0"}, {"CRUMBLED.ypos:", "0"}, {"CRUMBLED.frames:", "1"},
                    {"CRUMBLED.delay:", "1"}, {"CRUMBLED.anim_mode:", "loop"}};
        break;
    default:
        return QString();
    }
    // A sub-command's own line takes the element's picture; its further lines follow it.
    QString value = HeadValue;
    // The old key goes through RekeyLine like a kept line's key. The text ends without a line
    // feed, because AddCommandLines adds the last one.
    for (const SubLine &sub : subLines) {
        const QString key = RekeyLine(oldKey + QLatin1String(sub.key));
        value += u'\n' + key + TextFunctions::GetValuePadding(m_settings, key) + QLatin1String(sub.value);
    }
    return value;
}

void InjectBlock::AddCommandLines(int k, const QString &oldKey)
{
    const QString &command = m_coms[k];
    const QString prefix = oldKey + command;
    const LineKind kind = isSubCommand(command) ? KeptSubCommandLine : KeptLine;
    bool kept = false;
    for (int j = 0; j < m_buffer.size(); ++j) {
        if (m_buffer[j].startsWith(prefix)) {
            // The old line number is part of the slot, so a line that two checked commands match
            // is still written once.
            LineTable[{kind, j}] = RekeyLine(m_buffer[j]) + u'\n';
            kept = true;
        }
    }
    // One kept line is enough to hold back the default: a block with only its EDITOR.xpos line
    // gets no EDITOR.ypos line.
    if (kept)
        return;
    const QString keyLine = RekeyLine(prefix + u':');
    LineTable[{DefaultLine, NextDefaultSlot++}] =
        keyLine + TextFunctions::GetValuePadding(m_settings, keyLine) + AddDefaultTemplateLines(k, oldKey) + u'\n';
}

QString InjectBlock::BuildElementLines(const QList<bool> &checked)
{
    LineTable.clear();
    NextDefaultSlot = 0;
    const QString oldHead = m_buffer.value(0);
    QString block = RekeyLine(oldHead) + u'\n';
    const qsizetype colon = oldHead.indexOf(u':');
    // Needed before the loop below, since the sub-command defaults start with HeadValue. Without a
    // ":" the index is -1 and the whole line is taken.
    HeadValue = MiscFunctions::CleanLine(oldHead.sliced(colon + 1));
    const QString oldKey = oldHead.left(colon < 0 ? oldHead.size() : colon) + u'.';
    const qsizetype count = qMin<qsizetype>(m_coms.size() - 1, checked.size());
    for (int k = 1; k <= count; ++k)
        if (checked[k - 1])
            AddCommandLines(k, oldKey);
    for (const auto &[slot, line] : LineTable)
        block += line;
    return block;
}

QPoint InjectPopupPosition(QPoint pointer, QSize size, const QRect &screen)
{
    int left = pointer.x() - size.width() / 2 + 140;
    int top = pointer.y() - size.height() / 2 - 30;
    // The right and bottom are corrected last and win when the popup is larger than the screen. On
    // a 1920 by 1080 screen at 0,0, a 400 by 300 popup for pointer 1900,100 starts at 1840,-80 and
    // ends at 1520,0.
    left = qMax(left, screen.left());
    top = qMax(top, screen.top());
    if (left + size.width() > screen.left() + screen.width())
        left = screen.left() + screen.width() - size.width();
    if (top + size.height() > screen.top() + screen.height())
        top = screen.top() + screen.height() - size.height();
    return {left, top};
}

bool PointerLeftWindow(const QRect &frame, QPoint pointer)
{
    // Both far edges use position plus size, so a frame at x 100 with width 200 holds the pointer
    // from 100 to 300.
    return frame.x() > pointer.x() || frame.y() > pointer.y() || frame.x() + frame.width() < pointer.x()
        || frame.y() + frame.height() < pointer.y();
}
