// Captions and pictures of the macro tree and the comment tree.
#include "SideTrees.h"

#include "a__Variables.h"
#include "TextFunctions_conf.h"
#include "modFSO.h"

// Turns a macro file name or a separator line into a caption and a picture number for GotoPicture,
// without touching a tree.
TreeNode MacroNodeFor(const QString &entry)
{
    const QString base = modFSO::GetBaseName(entry, false);
    if (base.size() >= 2 && base.startsWith(u'$'))
        return {QStringLiteral("(Alt+") + base[1] + QStringLiteral(") - ") + base.mid(2), 64};
    return {base, 66};
}

TreeNode SeparatorNodeFor(const UserSettings &settings, const QString &line)
{
    TreeNode node;
    const QChar last = line.isEmpty() ? QChar() : line.back();
    const int code = last.unicode();
    // Each offset puts the first character at its range's start: "0" is 48 - 46 = 2, "a" is 97 -
    // 85 = 12, "A" is 65 - 27 = 38. An empty line has code 0 and takes picture 1.
    if (code >= '0' && code <= '9')
        node.picture = code - 46;
    else if (code >= 'a' && code <= 'z')
        node.picture = code - 85;
    else if (code >= 'A' && code <= 'Z')
        node.picture = code - 27;
    else
        node.picture = 1;
    const QString removed = TextFunctions::SeparatorPrefix(settings);
    QString caption = line.left(line.size() - 1);
    caption.removeIf([&removed](QChar c) { return removed.contains(c); });
    node.caption = caption.trimmed();
    return node;
}
