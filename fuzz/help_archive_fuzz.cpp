// libFuzzer target: any bytes as Help.zip are listed and built into the help tree; bytes that are no
// archive are taken as a listing, one entry a line, so that the tree also meets names no zip writer
// makes. Every node hangs below its parent, is found again by its key, and a topic path found leads to
// a node of that path (unless it reads as a keyword topic).
#include "FuzzScratch.h"
#include "HelpArchive.h"
#include "HelpTree.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkTopic(const HelpTree &tree, const QString &topic, const QString &expectedPath)
{
    const int found = tree.FindTopic(topic);
    if (found < -1 || found >= tree.count())
        abort();
    if (!expectedPath.isNull() && (found < 0 || tree.FullPath(found).compare(expectedPath, Qt::CaseInsensitive) != 0))
        abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = WriteScratchFile(QStringLiteral("Help.zip"), bytes);
    QStringList listing;
    const HelpArchive::Result listed = HelpArchive::ListEntries(path, listing);
    if (!listed.ok) {
        if (listed.reason.isEmpty() || !listing.isEmpty())
            abort();
        listing = QString::fromUtf8(bytes).split(u'\n');
    }

    HelpTree tree;
    tree.Build(listing);
    for (int i = 0; i < tree.count(); ++i) {
        const HelpNode &node = tree.node(i);
        if (node.key.isEmpty() || node.key.endsWith(u'/') || node.parent >= i || node.parent < -1
            || tree.IndexOfKey(node.key) != i)
            abort();
        if (node.parent >= 0 && !tree.node(node.parent).children.contains(i))
            abort();
        for (const int child : node.children)
            if (child <= i || child >= tree.count() || tree.node(child).parent != i)
                abort();
    }
    // Each topic look-up walks the whole tree, many times over for a big one: small trees reach every
    // rule of the look-up, and the last node is the deepest branch built.
    if (tree.count() > 0 && tree.count() <= 64) {
        const int last = tree.count() - 1;
        // A path that starts with "!" is a keyword topic, looked up by its own rule.
        const QString path = tree.FullPath(last);
        checkTopic(tree, path, path.startsWith(u'!') ? QString() : path);
        checkTopic(tree, QStringLiteral("!level info\\") + tree.node(last).text, QString());
    }
    return 0;
}
