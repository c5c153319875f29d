// How the recent-files list and the tabs name a file, and the mode picture it gets.
#include "RecentNames.h"

#include "MiscFunctions.h"
#include "AppGlobals.h"
#include "modFSO.h"

namespace {

bool isSetFolderWord(const QString &part)
{
    const QString lower = part.toLower();
    return lower == QLatin1String("graphics") || lower == QLatin1String("music") || lower == QLatin1String("sounds");
}

}

namespace Recent {

// A level file takes its set name from its parent folder; any other path must score exactly 3
// points or it is returned unchanged.
QString GetRecentDisplayName(const ModeLanguageTables &g, const QString &path, bool shortForm)
{
    const QStringList parts = modFSO::ToInternalPath(path).split(u'/');
    const int u = int(parts.size()) - 1;
    // At least five parts are needed: "/a/b/c.conf" splits into four, the first empty, and comes
    // back whole.
    if (u <= 3)
        return path;
    const QString fileName = parts[u];
    const QString lowerName = fileName.toLower();
    int score = lowerName.endsWith(QLatin1String(".conf")) ? 1 : 0;
    QString setName;
    bool levelFile = false;
    for (int k = LevelInfo; k <= EditorSetup; ++k)
        if (lowerName == g.ConfNames[k])
            levelFile = true;
    if (levelFile) {
        setName = parts[u - 1];
    } else {
        int offset = 0;
        // The set folder may be the file's parent or grandparent: "/games/Castle/graphics/x.conf"
        // and "/games/graphics/Castle/x.conf" both give "Castle". A .conf file with both scores 4
        // and keeps its path.
        if (isSetFolderWord(parts[u - 1])) {
            offset = 2;
            ++score;
        }
        if (isSetFolderWord(parts[u - 2])) {
            offset = 1;
            ++score;
        }
        // Without a set folder the offset stays 0 and this is the file name itself, so a .conf
        // file reaches only 2.
        if (!parts[u - offset].isEmpty()) {
            setName = parts[u - offset];
            ++score;
        }
        if (score != 3)
            return path;
    }
    const QString bracketed = u'[' + setName + u']';
    return shortForm ? bracketed : bracketed + QStringLiteral(" - ") + fileName;
}

int GetRecentIcon(const ModeLanguageTables &g, const QString &path)
{
    const QString name = MiscFunctions::GetFileNamePart(path);
    // Picture numbers are one above the mode's value; Text's stays when no name matches.
    int icon = Text + 1;
    for (int k = Graphics; k < DocumentModeCount; ++k)
        if (name == g.ConfNames[k])
            icon = k + 1;
    return icon;
}

}
