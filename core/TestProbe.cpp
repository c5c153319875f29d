// The test probe: commands on standard input, answers as JSON lines on standard output.
#include "TestProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace TestProbe {

namespace {

// Lets a test question the program's windows over standard input and output. StartIfAsked turns
// the shared ProbeState active and sets a socket notifier on standard input; each activation runs
// readCommands, which gathers bytes in that state, cuts them into lines and passes each line to
// answer. The result goes out as one JSON line before the next command is taken. AddReport drops
// what it is given while the probe is inactive, so StartIfAsked has to run before it.
struct ProbeState {
    bool active = false;
    // Bytes read but not yet ended by a newline; a command split over two reads waits here for its
    // rest.
    QByteArray pending;
    QHash<QString, std::function<QJsonValue()>> reports;
};

ProbeState &state()
{
    static ProbeState probe;
    return probe;
}

// Only the top left corner is mapped to the screen; the size is taken as it is. A tab at (10, 0)
// sized 80 by 24, in a bar whose corner is at (100, 50), gives [110, 50, 80, 24].
QJsonArray rectOf(const QWidget *widget, QRect local)
{
    const QPoint origin = widget->mapToGlobal(local.topLeft());
    return {origin.x(), origin.y(), local.width(), local.height()};
}

QJsonArray rectOf(const QWidget *widget) { return rectOf(widget, widget->rect()); }

// Drops the mnemonic marker, so a test sees "Open" for a button captioned "&Open".
QString plain(const QString &caption)
{
    QString text = caption;
    return text.remove(u'&');
}

// The widget of that name that is shown; one that is hidden only when none is shown. "outer/inner"
// names a widget inside another (the tab bar of one of two tab widgets).
QWidget *findWidget(const QString &path)
{
    // The last part is the name and the rest is resolved by recursion: "a/b/c" looks for c inside
    // b inside a. An outer part that is not found leaves no scopes, and the result is null.
    const QString name = path.section(u'/', -1);
    QList<QWidget *> scopes;
    if (path.contains(u'/')) {
        if (QWidget *outer = findWidget(path.section(u'/', 0, -2)))
            scopes << outer;
    } else {
        scopes = QApplication::topLevelWidgets();
    }
    QWidget *hidden = nullptr;
    for (QWidget *top : scopes) {
        QList<QWidget *> candidates = top->findChildren<QWidget *>(name);
        // findChildren leaves out the widget it is called on, so the scope itself is added, in
        // front, when its own name matches.
        if (top->objectName() == name)
            candidates.prepend(top);
        for (QWidget *widget : candidates) {
            if (widget->isVisible())
                return widget;
            // The first hidden match is only remembered, because a later candidate or another
            // window may still hold a visible one.
            if (!hidden)
                hidden = widget;
        }
    }
    return hidden;
}

QJsonObject describeWidget(QWidget *widget)
{
    QJsonObject answer{{QStringLiteral("name"), widget->objectName()},
                       {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
                       {QStringLiteral("rect"), rectOf(widget)},
                       {QStringLiteral("visible"), widget->isVisible()},
                       {QStringLiteral("enabled"), widget->isEnabled()},
                       {QStringLiteral("focus"), widget->hasFocus()}};
    if (const auto *label = qobject_cast<QLabel *>(widget))
        answer.insert(QStringLiteral("text"), label->text());
    else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
        answer.insert(QStringLiteral("text"), plain(button->text()));
    else if (const auto *line = qobject_cast<QLineEdit *>(widget))
        answer.insert(QStringLiteral("text"), line->text());
    QJsonArray items;
    if (const auto *list = qobject_cast<QListWidget *>(widget))
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
    if (const auto *combo = qobject_cast<QComboBox *>(widget))
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    if (const auto *tree = qobject_cast<QTreeWidget *>(widget))
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            items.append(tree->topLevelItem(i)->text(0));
    if (!items.isEmpty())
        answer.insert(QStringLiteral("items"), items);
    // A tab widget is described through its own bar, so it and a bare tab bar give the same
    // fields, and the tab rects are mapped from the bar that holds them.
    const auto *tabWidget = qobject_cast<QTabWidget *>(widget);
    if (const auto *bar = tabWidget ? tabWidget->tabBar() : qobject_cast<QTabBar *>(widget)) {
        QJsonArray tabs;
        for (int i = 0; i < bar->count(); ++i)
            tabs.append(QJsonObject{{QStringLiteral("text"), bar->tabText(i)},
                                    {QStringLiteral("visible"), bar->isTabVisible(i)},
                                    {QStringLiteral("rect"), rectOf(bar, bar->tabRect(i))}});
        answer.insert(QStringLiteral("tabs"), tabs);
        answer.insert(QStringLiteral("current"), bar->currentIndex());
    }
    return answer;
}

QJsonArray describeWindows()
{
    QJsonArray windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->isWindow() || top->windowType() == Qt::ToolTip)
            continue;
        QJsonArray buttons, labels;
        for (const QAbstractButton *button : top->findChildren<QAbstractButton *>())
            if (button->isVisible() && !button->text().isEmpty())
                buttons.append(QJsonObject{{QStringLiteral("text"), plain(button->text())},
                                           {QStringLiteral("rect"), rectOf(button)}});
        for (const QLabel *label : top->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                labels.append(label->text());
        // The id goes out as text because many JSON readers hold numbers as doubles, which are
        // exact only up to 2^53.
        windows.append(QJsonObject{{QStringLiteral("name"), top->objectName()},
                                   {QStringLiteral("class"), QString::fromLatin1(top->metaObject()->className())},
                                   {QStringLiteral("title"), top->windowTitle()},
                                   {QStringLiteral("id"), QString::number(top->winId())},
                                   {QStringLiteral("rect"), rectOf(top)},
                                   {QStringLiteral("modal"), top->isModal()},
                                   {QStringLiteral("active"), top->isActiveWindow()},
                                   {QStringLiteral("buttons"), buttons},
                                   {QStringLiteral("labels"), labels}});
    }
    return windows;
}

QJsonValue error(const QString &text) { return QJsonObject{{QStringLiteral("error"), text}}; }

QJsonValue answer(const QString &line)
{
    const QString command = line.section(u' ', 0, 0);
    // Everything after the first blank, so a report name may itself hold blanks. For "grab main
    // /tmp/a b.png" the widget is "main" and the path is "/tmp/a b.png".
    const QString rest = line.section(u' ', 1);
    if (command == QLatin1String("windows"))
        return describeWindows();
    if (command == QLatin1String("focus")) {
        const QWidget *focused = QApplication::focusWidget();
        return QJsonObject{{QStringLiteral("name"), focused ? focused->objectName() : QString()},
                           {QStringLiteral("class"), focused ? QString::fromLatin1(focused->metaObject()->className())
                                                             : QString()}};
    }
    if (command == QLatin1String("widget")) {
        QWidget *widget = findWidget(rest);
        return widget ? QJsonValue(describeWidget(widget)) : error(QStringLiteral("no widget ") + rest);
    }
    if (command == QLatin1String("report")) {
        const auto found = state().reports.constFind(rest);
        // The callback runs now, not when it was registered, so the answer shows the program's
        // state at the time of the question.
        return found == state().reports.constEnd() ? error(QStringLiteral("no report ") + rest) : (*found)();
    }
    if (command == QLatin1String("grab")) {
        QWidget *widget = findWidget(rest.section(u' ', 0, 0));
        if (!widget)
            return error(QStringLiteral("no widget ") + rest);
        return QJsonObject{{QStringLiteral("saved"), widget->grab().save(rest.section(u' ', 1))}};
    }
    return error(QStringLiteral("unknown command ") + command);
}

void readCommands(QSocketNotifier *notifier)
{
    char buffer[4096];
    // Read straight from the descriptor: stdio could take in more than it hands over, and the
    // notifier would not fire for bytes already in its buffer. One read per activation is enough,
    // as input still waiting activates the notifier again.
    const ssize_t length = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (length <= 0) {
        // At end of input the descriptor stays readable, so an enabled notifier would fire without
        // pause.
        notifier->setEnabled(false);  // the test went away
        return;
    }
    ProbeState &probe = state();
    probe.pending.append(buffer, length);
    for (qsizetype end; (end = probe.pending.indexOf('\n')) >= 0;) {
        // Decoded only once the newline is there, so a UTF-8 character split between two reads is
        // whole again. Trimming also takes off the "\r" of a CRLF line end.
        const QString line = QString::fromUtf8(probe.pending.left(end)).trimmed();
        probe.pending.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        QJsonValue value = answer(line);
        // A JSON document holds an object or an array at its top, so the value is wrapped, errors
        // too: {"answer":{"error":"..."}}. The compact form has no line breaks, which keeps one
        // answer to one line.
        const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("answer"), value}})
                                    .toJson(QJsonDocument::Compact);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        // Standard output into a pipe is buffered in full; without the flush the test would wait
        // for an answer still held here.
        std::fflush(stdout);
    }
}

}

bool StartIfAsked()
{
    ProbeState &probe = state();
    // A repeated call returns true without a second notifier on the same input.
    if (probe.active || qEnvironmentVariable("QUARLIND_TEST_PROBE") != QLatin1String("1"))
        return probe.active;
    probe.active = true;
    // The application object owns the notifier, so it must exist before this call.
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] { readCommands(notifier); });
    return true;
}

bool Active()
{
    return state().active;
}

// A name given again replaces the earlier report. The callback is kept in the shared state, so
// whatever it refers to must outlive the commands that may ask for it.
void AddReport(const QString &name, std::function<QJsonValue()> report)
{
    if (state().active)
        state().reports.insert(name, std::move(report));
}

}
