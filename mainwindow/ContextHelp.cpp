// F1 help: help keys from mouse moves, and the topic that starts Help.
#include "ContextHelp.h"

#include "FileListBox.h"
#include "QsciEditor.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

// Follows the mouse to know which help page F1 should open. The main window filters the events of
// its controls, and each move or entry over a known one overwrites the shared HelpTopicKey;
// OpenContextHelp reads that key later. Most keys are topics already, but "TEXT" stands for an
// editor and is resolved only when help opens, from the current word and the document mode.
// Toolbars need a further step, as their key depends on the button under the point.
QString GetToolbarButtonTagAt(QToolBar *toolbar, int x, int y)
{
    for (QAction *button : toolbar->actions()) {
        QWidget *widget = toolbar->widgetForAction(button);
        if (!widget || widget->isHidden() || button->isSeparator())
            continue;
        const QRect r = widget->geometry();
        if (r.left() < x && x < r.left() + r.width() && r.top() < y && y < r.top() + r.height())
            return button->data().toString();
    }
    return QString();
}

// The prefix ends in a backslash, so a page name can be appended directly.
QString HelpSectionPrefix(DocumentMode mode)
{
    switch (mode) {
    case Graphics:
        return QStringLiteral("!graphics info\\");
    case Sounds:
        return QStringLiteral("!sounds info\\");
    case Music:
        return QStringLiteral("!music info\\");
    case LevelInfo:
        return QStringLiteral("!level info\\");
    default:
        return QStringLiteral("!other infos\\");
    }
}

QString ContextHelpTopic(const QString &helpKey, DocumentMode mode, const QString &word)
{
    if (helpKey != QLatin1String("TEXT"))
        return helpKey;
    QString page = word;
    // Numbered elements share one page: "Custom_12" in Graphics mode becomes "!graphics
    // info\custom". Words shorter than the prefix simply fail the comparison, and an empty word
    // leaves the section prefix alone as the topic.
    if (page.left(7).toLower() == QLatin1String("custom_"))
        page = QStringLiteral("custom");
    if (page.left(5).toLower() == QLatin1String("char_"))
        page = QStringLiteral("char");
    if (page.left(6).toLower() == QLatin1String("group_"))
        page = QStringLiteral("group");
    return HelpSectionPrefix(mode) + page;
}

void frmmain::OpenContextHelp()
{
    const QString topic = ContextHelpTopic(m_g.HelpTopicKey, m_documents->currentMode(), currentEditor()->CurrentWord());
    // An empty topic opens Help's start page.
    StartHelp(topic.isEmpty() ? QStringList() : QStringList{topic});
}

// The help keys follow the mouse: each control names its page as the pointer enters or moves over it.
void frmmain::installHelpKeys()
{
    // Without mouse tracking Qt reports moves only while a button is held, and hovering would
    // leave the key unchanged between entries.
    auto track = [this](QWidget *widget) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    };
    // A scrolling editor gets its mouse events on the viewport, so the filter goes there;
    // helpKeyEvent compares with the same widget.
    forEveryEditor([track](int, QsciEditor &editor) { track(editor.viewport()); });
    for (QToolBar *bar : std::as_const(m_toolbars))
        track(bar);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ssML, m_PCXBrowser, m_extraDir, m_extraFileList, m_cmdInjectPath,
                                                       m_rndFileList, m_TreeMacro, m_RecentList})
        track(w);
    for (QLabel *panel : m_statusPanels)
        track(panel);
}

bool frmmain::helpKeyEvent(QObject *watched, QEvent *event)
{
    // True means that a key was set, false that the event was of no concern here. Just these two
    // types pass, which the cast to a pointer event further down relies on.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    for (QsciEditor *editor : madeEditors())
        if (widget == editor->viewport()) {
            m_g.HelpTopicKey = QStringLiteral("TEXT");
            return true;
        }
    // Moves over a button are addressed to the button, not to its bar: the point is taken to the bar's
    // own coordinates, where a gap between buttons gives "H_main_" alone.
    QToolBar *bar = qobject_cast<QToolBar *>(widget);
    // A widget without a parent is no problem, as qobject_cast turns null into null.
    if (!bar)
        bar = qobject_cast<QToolBar *>(widget->parentWidget());
    // A toolbar that is not one of the window's own falls through to the checks below.
    if (bar && std::find(m_toolbars.cbegin(), m_toolbars.cend(), bar) != m_toolbars.cend()) {
        const QPoint at = widget->mapTo(bar, static_cast<QSinglePointEvent *>(event)->position().toPoint());
        m_g.HelpTopicKey = QStringLiteral("H_main_") + GetToolbarButtonTagAt(bar, at.x(), at.y());
        return true;
    }
    for (QLabel *panel : m_statusPanels)
        if (widget == panel) {
            m_g.HelpTopicKey = QStringLiteral("H_main_") + panel->objectName();
            return true;
        }
    if (widget == m_ssML) {
        // Same order as the side panel's pages.
        static const char *const keys[4] = {"H_main_ml_base", "H_main_ml_extra", "H_main_ml_rnd", "H_main_ml_macrolist"};
        // The index is clamped because a tab widget without pages reports -1, which would read
        // before the array; it gives the first key instead.
        m_g.HelpTopicKey = QLatin1String(keys[qBound(0, m_ssML->currentIndex(), 3)]);
        return true;
    }
    const std::pair<QWidget *, const char *> keyed[] = {
        {m_PCXBrowser, "H_main_ml_base"},          {m_extraDir, "H_main_ml_extra"},
        {m_extraFileList, "H_main_ml_extra"},      {m_cmdInjectPath, "H_main_ml_extra_inject"},
        {m_rndFileList, "H_main_ml_rnd"},          {m_TreeMacro, "H_main_ml_macrolist"},
        {m_RecentList, "H_main_recentlist"},
    };
    // Controls are matched by address, so a move over a child widget inside one of them does not
    // count as a move over the control.
    for (const auto &[control, key] : keyed)
        if (widget == control) {
            m_g.HelpTopicKey = QLatin1String(key);
            return true;
        }
    // The key is left as it was, so F1 still opens the page of the last control that had one.
    return false;
}
