// The picture preview: the file read by FreeImage and drawn unscaled in a scrolling window.
#include "PicturePreview.h"

#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace {

QPixmap readPicture(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return QPixmap();
    const std::unique_ptr<FIBITMAP, void (*)(FIBITMAP *)> bitmap(FreeImage_Load(format, name.constData(), 0),
                                                                  [](FIBITMAP *b) { if (b) FreeImage_Unload(b); });
    if (!bitmap)
        return QPixmap();
    const int width = int(FreeImage_GetWidth(bitmap.get())), height = int(FreeImage_GetHeight(bitmap.get()));
    if (width <= 0 || height <= 0)
        return QPixmap();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const bool drawn = Z_freeimage::DrawImage(bitmap.get(), painter, 0, 0, width, height);
    painter.end();
    return drawn ? QPixmap::fromImage(image) : QPixmap();
}

}

PicturePreview::PicturePreview(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPicturePreview"));
    setWindowTitle(QFileInfo(path).fileName());
    m_picture = readPicture(path);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("picPreview"));
    label->setPixmap(m_picture);
    auto *area = new QScrollArea;
    area->setWidget(label);
    area->setAlignment(Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(area);
    layout->addWidget(buttons);
    resize(qBound(240, m_picture.width() + 40, 900), qBound(160, m_picture.height() + 80, 700));
}
