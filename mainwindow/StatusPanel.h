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

    // For a text whose numbers change often (the caret's place): a shown panel is as wide as the
    // text with every digit at its widest, so that a number of as many digits leaves the panels
    // after it where they are, and the status bar is neither laid out nor repainted for it.
    void setNumbersText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToNumbers();

    QIcon m_picture;
    bool m_numbersFitted = false;
    QChar m_widestDigit;
    // The text with every digit at its widest that the size was fitted to.
    QString m_fittedFor;
};
