// The nodes of the main window's two trees: macro packages and comment separators, with their captions
// and pictures of imgGoto.
#pragma once
#include <QString>

struct UserSettings;

struct TreeNode {
    QString caption;
    int picture = 0;
};

// A macro package by its file name: "$" and a key character give "(Alt+k) - rest" with picture 64,
// any other name itself with picture 66; both from the base name in lower case. "$" alone has no key.
TreeNode MacroNodeFor(const QString &entry);

// A separator line's node: the caption is the line without its last character, with every "#" and
// every search and line character taken out, trimmed; the picture follows the last character: 2 to
// 11 for "0" to "9", 12 to 37 for "a" to "z", 38 to 63 for "A" to "Z", 1 for any other.
TreeNode SeparatorNodeFor(const UserSettings &settings, const QString &line);
