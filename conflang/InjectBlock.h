// The Edit Element popup without its window: where the element block ends, the head key's three parts
// as the lists show them, the block rebuilt from the checked graphic commands, and where the popup
// opens and when the pointer has left it.
#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

struct ModeLanguageTables;
struct UserSettings;

// Stands for an empty part of the head key in the Action and Direction lists.
inline constexpr QLatin1StringView NonePart("<None>");

// The popup's check boxes, one per graphic command from the first.
constexpr int InjectOptionCount = 19;

// How far below the head line an element block is looked for.
constexpr int ElementBlockReach = 101;

// The end of the element block below its head line. below[i] is the line i + 1 below the head line
// ("" past the text). A line that starts, in any case, with key + "." + a graphic command (coms, from
// index 1) sets flags[k] of the first such command; the second of two lines in a row that start with
// none ends the block at the first of them. Answers the end's distance below the head line: the last
// line looked at when no end is found.
int ElementBlockEnd(const QStringList &coms, const QString &key, const QStringList &below, QList<int> &flags);

class InjectBlock {
public:
    // bufferLines: the old block as the scratch buffer holds it, its head line first.
    InjectBlock(const UserSettings &settings, const ModeLanguageTables &tables, const QStringList &bufferLines);

    // The lists' texts.
    QString ElementPart, ActionPart, DirectionPart;

    // The parts from the old head line's key: element, action, direction, split at "." up to the first
    // ":". An action that is one of the four directions is the direction; "CRUMBLED" and empty parts
    // show as "<None>".
    void SplitHeadKey();
    // The line with its key replaced by the key of the three parts; what follows the first "." that
    // starts a graphic command stays, else what follows the first ":".
    QString RekeyLine(const QString &line) const;
    // The default value of graphic command k (1 = the first); for the sub-commands the value of their
    // head line and their further lines.
    QString AddDefaultTemplateLines(int k, const QString &oldKey) const;
    // The rebuilt block, each line ended by a line feed: the rekeyed head line, then for each command k
    // with checked[k - 1] its kept lines (property lines in their old order, then sub-command lines)
    // or its default, defaults last.
    QString BuildElementLines(const QList<bool> &checked);

private:
    void AddCommandLines(int k, const QString &oldKey);

    enum LineKind { KeptLine, KeptSubCommandLine, DefaultLine };

    const UserSettings &m_settings;
    const ModeLanguageTables &m_tables;
    const QStringList &m_coms;
    QStringList m_buffer;
    QString HeadValue;
    // The rebuilt lines by kind, then by their old line or, for defaults, the order they were made in.
    std::map<std::pair<LineKind, int>, QString> LineTable;
    int NextDefaultSlot = 0;
};

// Where the popup opens for the pointer: its centre 140 pixels right of and 30 above the pointer,
// kept on the screen's left and top and then on its right and bottom.
QPoint InjectPopupPosition(QPoint pointer, QSize size, const QRect &screen);
// Whether the pointer is outside a window's frame; a pointer on the frame's edge counts as inside.
bool PointerLeftWindow(const QRect &frame, QPoint pointer);
