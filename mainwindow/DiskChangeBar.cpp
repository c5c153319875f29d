// The changed-on-disk bar of a document tab.
#include "DiskChangeBar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

void PaintAsNotice(QFrame &bar)
{
    bar.setFrameShape(QFrame::StyledPanel);
    // Without this a child widget lets its parent's background through, and the Window colour set
    // below would not be filled in.
    bar.setAutoFillBackground(true);
    QPalette look = bar.palette();
    look.setColor(QPalette::Window, QColor(255, 244, 196));
    // Text and ground are both fixed, so the text stays readable when the system theme has light
    // text.
    look.setColor(QPalette::WindowText, Qt::black);
    bar.setPalette(look);
}

DiskChangeBar::DiskChangeBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DiskChangeBar"));
    PaintAsNotice(*this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblDiskChange"));
    // The text carries a file name; as plain text, a name with angle brackets is shown as it is
    // and not read as rich text.
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text, 1);
    // A click only emits the given signal: the bar neither hides nor changes its state until
    // showChange is called.
    const auto button = [this, row](const QString &caption, const char *name, void (DiskChangeBar::*clicked)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clicked);
        row->addWidget(b);
        return b;
    };
    m_reload = button(QStringLiteral("&Reload"), "cmdDiskReload", &DiskChangeBar::reloadClicked);
    m_keep = button(QStringLiteral("&Keep Mine"), "cmdDiskKeepMine", &DiskChangeBar::keepClicked);
    m_differences = button(QStringLiteral("Show &Differences"), "cmdDiskDifferences", &DiskChangeBar::differencesClicked);
    hide();
}

void DiskChangeBar::showChange(DiskChange change, const QString &path)
{
    // Kept before the early return, so that change() answers None once the bar is hidden.
    m_change = change;
    if (change == DiskChange::None) {
        hide();
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const bool vanished = change == DiskChange::Vanished;
    m_text->setText(vanished ? QStringLiteral("%1 was deleted or moved by another program. Save writes it again.").arg(name)
                             : QStringLiteral("%1 was changed by another program.").arg(name));
    m_text->setToolTip(path);
    // A vanished file leaves nothing to reload or compare. Both buttons are set on each call, as
    // the bar may have reported the other kind of change before.
    m_reload->setVisible(!vanished);
    m_differences->setVisible(!vanished);
    show();
}
