// New-file headers: a box naming the game file, and for set and game files the two keys the game
// requires first.
#include "Z_Template.h"

#include "SoftAssert.h"

#include <cstdlib>

QStringList NewFileHeaderLines(DocumentMode mode, int spacerWidth)
{
    struct Row { const char *fileLine, *namePlaceholder; };
    // Same order as DocumentMode.
    static const Row rows[DocumentModeCount] = {
        {nullptr, nullptr},
        {"#      GraphicsInfo.conf       #", "YourGraphicsSetName"},
        {"#       SoundsInfo.conf        #", "YourSoundSetName"},
        {"#        MusicInfo.conf        #", "YourMusicSetName"},
        {"#        LevelInfo.conf        #", "YourGameName"},
        {"#         HelpText.conf        #", nullptr},
        {"#         HelpAnim.conf        #", nullptr},
        {"#       editorsetup.conf       #", nullptr},
    };
    QL_ASSERT(IsDocumentMode(mode), return {});
    if (mode == Text)
        return {};
    const QString border = QStringLiteral("################################");
    QStringList lines = {border, QLatin1String(rows[mode].fileLine), QStringLiteral("#      Made With Quarlind      #"),
                         border, QString()};
    if (rows[mode].namePlaceholder) {
        // The key's length plus one, taken from the spacer width as an absolute difference.
        lines.append(QStringLiteral("name:") + QString(std::abs(spacerWidth - 6), u' ')
                     + QLatin1String(rows[mode].namePlaceholder));
        lines.append(QStringLiteral("sort_priority:") + QString(std::abs(spacerWidth - 15), u' ')
                     + QStringLiteral("100"));
    }
    return lines;
}
