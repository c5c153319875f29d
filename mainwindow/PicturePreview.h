// A plain look at one picture file, which the side panel shows where no frame picker is installed.
#pragma once
#include <QDialog>
#include <QPixmap>

class PicturePreview : public QDialog {
    Q_OBJECT
public:
    // Reads the picture with the image library; loaded() says whether it could.
    explicit PicturePreview(const QString &path, QWidget *parent = nullptr);

    bool loaded() const { return !m_picture.isNull(); }
    const QPixmap &picture() const { return m_picture; }

private:
    QPixmap m_picture;
};
