// A panel of the main window's status bar: a text with an optional picture before it.
#pragma once
#include <QIcon>
#include <QLabel>

class StatusPanel : public QLabel {
public:
    using QLabel::QLabel;

    // A null picture removes it; the text then starts at the panel's edge again.
    void setPicture(const QIcon &picture);
    QIcon picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_picture;
};
