// The read-only bar of a document tab.
#include "ReadOnlyBar.h"

#include "DiskChangeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Builds a hidden notice row holding a wrapping text and one button. showReason later fills and
// shows it or hides it again, and a click on the button leaves as viewerClicked.
ReadOnlyBar::ReadOnlyBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ReadOnlyBar"));
    PaintAsNotice(*this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblReadOnly"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_viewer = new QPushButton(QStringLiteral("Open In &Tessarine"), this);
    m_viewer->setObjectName(QStringLiteral("cmdReadOnlyViewer"));
    m_viewer->setAutoDefault(false);
    connect(m_viewer, &QPushButton::clicked, this, &ReadOnlyBar::viewerClicked);
    row->addWidget(m_viewer);
    hide();
}

void ReadOnlyBar::showReason(const QString &why, bool levelFile)
{
    m_why = why;
    // m_why is stored before this test, so shown() follows the last reason given and not the
    // widget's visibility.
    if (why.isEmpty()) {
        hide();
        return;
    }
    m_text->setText(why);
    m_viewer->setVisible(levelFile);
    show();
}
