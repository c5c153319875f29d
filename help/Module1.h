// Program state of Help and its path and title helpers.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Help's own state, one instance for the running program; tests build their own.
struct HelpState {
    QString AppFolder;         // the program's folder, ending in "/"
    QString HelpZipPath;       // AppFolder + "Help.zip"
    bool TopicFound = false;   // result of the last topic lookup
    int EditNodeIndex = -1;    // tree node whose page the editor works on
    QString PendingTopic;      // archive entry of a page the editor just created
    QString LastUnzippedName;  // lower-cased file name of the entry read last
};

namespace Module1 {
// The last part of a path ("\" and "/" both separate) without its extension, lower-cased.
QString GetBaseName(const QString &path);
// The path without its last part and without a trailing separator, lower-cased; "" when it has one part.
QString GetParentFolder(const QString &path);
// The lower-cased file name (last part) of a path.
QString GetFileName(const QString &path);
// Title of a tree node or link: the base name without a number prefix of one to four digits followed
// by "_", capitalised ("01_intro.txt" gives "Intro", "12345_x.txt" gives "12345_x").
QString MakeTitle(const QString &fileName);
// The start topic from the command line: surrounding double quotes removed, "intro\welcome" when empty,
// lower-cased.
QString StartTopicFromCommandLine(const QString &commandLine);

// The page text with a link added at the end of its links block: in place of the block's first empty
// line, else before the next section header, else at the end. Every other line stays. A text without
// a links header comes back unchanged.
QString AppendLinkToText(const QString &text, const QString &path);
// The text of a new page.
QString NewPageTemplate();
// The lines of a text re-broken where a box of that width wraps them (words kept whole).
QStringList BreakIntoLines(const QString &line, const std::function<int(const QString &)> &textWidth, int width);
}
