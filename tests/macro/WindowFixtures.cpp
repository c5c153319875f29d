// The window fixtures' script.
#include "WindowFixtures.h"

#include <QHash>

namespace {

// Bars become blanks first, then the marker's number becomes that many NULs: "A|B\0*3" gives "A B"
// and three NULs. A marker without a valid number adds none.
QString titleOf(QString text)
{
    text.replace(u'|', u' ');
    const qsizetype nuls = text.indexOf(QStringLiteral("\\0*"));
    if (nuls >= 0)
        text = text.left(nuls) + QString(text.mid(nuls + 3).toInt(), QChar(0));
    return text;
}

}

void ScriptWindows(FakeWindowSystem &system, int &aliasWaitMs, const QString &script)
{
    // Ids in script order, dead and hidden windows included, for owner= to count through.
    QList<WindowId> made;
    for (const QString &line : script.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const QString kind = words.takeFirst();
        QHash<QString, QString> v;
        QStringList flags;
        for (const QString &word : words) {
            // Split at the first "=", so a value may contain more of them. A key given twice keeps
            // its last value.
            const qsizetype eq = word.indexOf(u'=');
            if (eq < 0)
                flags << word;
            else
                v.insert(word.left(eq), word.mid(eq + 1));
        }
        if (kind == u"program") {
            // The path is the first word without "=", so it must stand before orphan-child.
            system.programs[flags.value(0)] = {v.value("pid", "100").toLongLong(), v.value("window", "-1").toInt(),
                                               v.value("exits", "-1").toInt(), v.value("child", "0").toLongLong(),
                                               titleOf(v.value("title")), flags.contains(QStringLiteral("orphan-child"))};
        } else if (kind == u"window") {
            FakeWindow w;
            // The default 7 differs from a program's default 100, so a window belongs to a program
            // only when its pid= says so.
            w.pid = v.value("pid", "7").toLongLong();
            w.title = titleOf(v.value("title"));
            w.listedFromPoll = v.value("from", "0").toInt();
            w.frame = QRect(v.value("x", "10").toInt(), v.value("y", "20").toInt(), v.value("w", "300").toInt(),
                            v.value("h", "200").toInt());
            w.state = v.value("state") == u"min" ? WindowState::Minimised
                    : v.value("state") == u"max" ? WindowState::Maximised
                                                  : WindowState::Normal;
            w.visible = !flags.contains("hidden");
            w.alive = !flags.contains("dead");
            // owner=1 is made[0]. The owner must stand on an earlier line; a number out of range
            // gives id 0.
            if (v.contains("owner"))
                w.owner = made.value(v.value("owner").toInt() - 1);
            made << system.addWindow(w);
        } else if (kind == u"absent") {
            system.present = false;
        } else if (kind == u"own") {
            system.ownProcess = v.value("pid").toLongLong();
        } else if (kind == u"wait") {
            aliasWaitMs = v.value("ms").toInt();
        }
    }
}
