// The bar above a document's editor that says its file was changed or removed by another program,
// with the choices: reload the file, keep the text in the editor, see what differs.
#pragma once
#include "DiskStamp.h"

#include <QFrame>

class QLabel;
class QPushButton;

// The look of the bars above an editor: pale yellow, black text.
void PaintAsNotice(QFrame &bar);

class DiskChangeBar : public QFrame {
    Q_OBJECT
public:
    explicit DiskChangeBar(QWidget *parent = nullptr);

    // Shows the bar for a change of the file at path; None hides it.
    void showChange(DiskChange change, const QString &path);
    DiskChange change() const { return m_change; }

    QPushButton *reloadButton() const { return m_reload; }
    QPushButton *keepButton() const { return m_keep; }
    QPushButton *differencesButton() const { return m_differences; }

signals:
    void reloadClicked();
    void keepClicked();
    void differencesClicked();

private:
    DiskChange m_change = DiskChange::None;
    QLabel *m_text;
    QPushButton *m_reload, *m_keep, *m_differences;
};
