// The picture preview: the file read through the image library and drawn unscaled in a scrolling window.
#include "PicturePreview.h"

#include "Z_freeimage.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// Reads a picture once, on construction, and shows it at its own size in a dialog whose window is
// fitted to it within limits.
PicturePreview::PicturePreview(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPicturePreview"));
    setWindowTitle(QFileInfo(path).fileName());
    m_picture = QPixmap::fromImage(Z_freeimage::ReadPicture(path));
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("picPreview"));
    label->setPixmap(m_picture);
    auto *area = new QScrollArea;
    // The label already has its picture here, so the scroll area sizes it to the picture.
    area->setWidget(label);
    area->setAlignment(Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(area);
    layout->addWidget(buttons);
    // A picture of 100 by 50 gets the minimum of 240 by 160; one of 1000 by 1000 gets 900 by 700
    // and scrolls.
    resize(qBound(240, m_picture.width() + 40, 900), qBound(160, m_picture.height() + 80, 700));
}
