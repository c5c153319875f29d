// The bar above a document's editor that says why the document is open read-only, and for a level
// file offers the level viewer.
#pragma once
#include <QFrame>

class QLabel;
class QPushButton;

class ReadOnlyBar : public QFrame {
    Q_OBJECT
public:
    explicit ReadOnlyBar(QWidget *parent = nullptr);

    // Shows the reason; "" hides the bar.
    void showReason(const QString &why, bool levelFile);
    bool shown() const { return !m_why.isEmpty(); }
    QPushButton *viewerButton() const { return m_viewer; }

signals:
    void viewerClicked();

private:
    QString m_why;
    QLabel *m_text;
    QPushButton *m_viewer;
};
