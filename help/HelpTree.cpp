// The tree of Help's archive and its topic lookup.
#include "HelpTree.h"

#include "Module1.h"

namespace {

const QString GraphicsFolder = QStringLiteral("r&d commands\\graphics info");

// The keyword topic prefixes (first four characters) and the section folders they search.
QString keywordFolder(const QString &prefix)
{
    static const QHash<QString, QString> folders = {
        {QStringLiteral("!gra"), GraphicsFolder},
        {QStringLiteral("!sou"), QStringLiteral("r&d commands\\sounds info")},
        {QStringLiteral("!mus"), QStringLiteral("r&d commands\\music info")},
        {QStringLiteral("!lev"), QStringLiteral("r&d commands\\level info")},
        {QStringLiteral("!oth"), QStringLiteral("r&d commands\\other infos")},
        {QStringLiteral("!qua"), QStringLiteral("quarlind basic")},
    };
    return folders.value(prefix);
}

}

void HelpTree::Clear()
{
    m_nodes.clear();
    m_byKey.clear();
}

void HelpTree::Build(const QStringList &listing)
{
    Clear();
    for (const QString &line : listing)
        AddZipEntry(line);
}

void HelpTree::AddZipEntry(const QString &line)
{
    if (line.startsWith(u'#'))
        return;
    QString key = line;
    while (key.endsWith(u'/'))
        key.chop(1);
    // Entries whose paths differ only in case are one node, as file names are on the game's side.
    if (key.isEmpty() || m_byKey.contains(key.toLower()))
        return;
    const qsizetype cut = key.lastIndexOf(u'/');
    int parent = -1;
    if (cut >= 0) {
        const QString parentKey = key.left(cut);
        if (!m_byKey.contains(parentKey.toLower()))
            AddZipEntry(parentKey + u'/');
        parent = m_byKey.value(parentKey.toLower(), -1);
        if (parent < 0)
            return;  // a parent with an empty name, e.g. "a//b"
    }
    HelpNode node;
    node.key = key;
    node.text = Module1::MakeTitle(key.mid(cut + 1));
    node.parent = parent;
    const int index = count();
    m_nodes.append(node);
    m_byKey.insert(key.toLower(), index);
    if (parent >= 0)
        m_nodes[parent].children.append(index);
}

bool HelpTree::IsPage(int index) const
{
    return m_nodes.at(index).key.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

int HelpTree::IndexOfKey(const QString &key) const
{
    return m_byKey.value(key.toLower(), -1);
}

QString HelpTree::FullPath(int index) const
{
    QStringList titles;
    for (int i = index; i >= 0; i = m_nodes.at(i).parent)
        titles.prepend(m_nodes.at(i).text);
    return titles.join(u'\\');
}

bool HelpTree::isInside(int index, int ancestor) const
{
    for (int i = m_nodes.at(index).parent; i >= 0; i = m_nodes.at(i).parent)
        if (i == ancestor)
            return true;
    return false;
}

int HelpTree::findPlain(const QString &topic) const
{
    const QString wanted = topic.toLower();
    for (int i = 0; i < count(); ++i)
        if (FullPath(i).toLower() == wanted)
            return i;
    return -1;
}

// Every node inside the section folder is a candidate, in index order, and only those: a word that
// the section lacks must not be taken from a section listed after it.
int HelpTree::findKeyword(const QString &folder, const QString &keyword) const
{
    const int section = findPlain(folder);
    if (section < 0)
        return -1;
    for (int i = section + 1; i < count(); ++i)
        if (isInside(i, section) && m_nodes.at(i).text.compare(keyword, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int HelpTree::FindTopic(const QString &topic) const
{
    if (!topic.startsWith(u'!'))
        return findPlain(topic);
    const QString keyword = topic.section(u'\\', 1, 1);
    const QString folder = keywordFolder(topic.left(4).toLower());
    const int found = findKeyword(folder, keyword);
    if (found >= 0 || folder == GraphicsFolder)
        return found;
    return findKeyword(GraphicsFolder, keyword);
}
