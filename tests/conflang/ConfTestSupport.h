// Shared bits of the configuration-language tests: readable QString output and a counting progress
// bar. Every test file of the binary includes it, so that all of them print QString alike.
#pragma once
#include "ConfTools.h"
#include "AppGlobals.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A key line as the writer makes it with SpacerWidth 20.
inline QString PaddedKeyLine(const char *key, const char *value)
{
    const QString k = QLatin1String(key);
    return k + QString(qMax(0, 20 - int(k.size()) - 1), u' ') + QLatin1String(value);
}

// Records what a tool does with the progress bar.
class CountingProgress : public ToolProgress {
public:
    void Show(int max) override
    {
        maximum = max;
        visible = true;
        steps = 0;
    }
    void Step() override { ++steps; }
    void Hide() override { visible = false; }

    int maximum = -1, steps = 0;
    bool visible = false;
};

// The Graphics mode's graphic commands in the order the Edit Element popup's boxes assume.
inline const char *const graphicComs[] = {
    "xpos", "ypos", "frames", "delay", "anim_mode", "start_frame", "global_sync", "offset", "name",
    "crumbled_like", "diggable_like", "anim_delay_fixed", "anim_delay_random", "post_delay_fixed",
    "post_delay_random", "EDITOR", "PREVIEW", "CRUMBLED", "border_size"};

// Small Graphics keyword lists, each with its empty entry 0, and GraphicComFlags sized to them.
inline void fillGraphicsKeywords(ModeLanguageTables &g)
{
    QStringList &coms = g.KeywordArrays[1].Lists[GraphicComList];
    coms = QStringList{QString()};
    for (const char *com : graphicComs)
        coms.append(QLatin1String(com));
    g.KeywordArrays[1].Lists[ElementList] = {QString(), QStringLiteral("yamyam"), QStringLiteral("rock")};
    g.KeywordArrays[1].Lists[ActionList] = {QString(),          QStringLiteral("left"),      QStringLiteral("right"),
                                            QStringLiteral("up"), QStringLiteral("down"),      QStringLiteral("[DEFAULT]"),
                                            QStringLiteral("moving"), QStringLiteral("falling")};
    g.GraphicComFlags = QList<int>(coms.size(), 0);
}

// A text's lines, split at line feeds.
inline QStringList TextLines(const char *text)
{
    return QString::fromUtf8(text).split(u'\n');
}
