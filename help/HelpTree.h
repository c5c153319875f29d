// The tree of Help's archive: one node per entry, titled, in the listing's order, and topic lookup.
#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct HelpNode {
    QString key;         // entry path with "/" and no trailing "/", e.g. intro/welcome.txt
    QString text;        // title: MakeTitle of the key's last part
    int parent = -1;     // index of the parent node, -1 for a root node
    QList<int> children; // in the order they were added
};

class HelpTree {
public:
    // Rebuilds the tree from an archive listing (folders first, then by extension). Lines starting
    // with "#" are skipped; a parent folder that was not listed before its entry is added first.
    void Build(const QStringList &listing);
    void AddZipEntry(const QString &line);
    void Clear();

    int count() const { return int(m_nodes.size()); }
    const HelpNode &node(int index) const { return m_nodes.at(index); }
    bool IsLeaf(int index) const { return m_nodes.at(index).children.isEmpty(); }
    // A text page: its entry's name ends in ".txt" in any case; a picture is no page.
    bool IsPage(int index) const;
    int IndexOfKey(const QString &key) const;  // without regard to case
    // The titles from the root down joined by "\", e.g. Intro\Welcome.
    QString FullPath(int index) const;

    // The node of a topic, -1 when there is none. A plain topic is a title path compared without
    // regard to case; "!graphics info\word" and the five other keyword topics look for a node titled
    // word inside their section, then once inside the graphics section.
    int FindTopic(const QString &topic) const;

private:
    int findPlain(const QString &topic) const;
    int findKeyword(const QString &folder, const QString &keyword) const;
    bool isInside(int index, int ancestor) const;

    QList<HelpNode> m_nodes;
    QHash<QString, int> m_byKey;  // lower-cased key to index
};
