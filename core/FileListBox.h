// A list of the files of one folder that match a pattern, as the side panel shows them.
#pragma once
#include <QListWidget>

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    // Patterns are ";"-separated ("*.wav;*.mp3") and match names without regard to case.
    void setPattern(const QString &pattern);
    QString pattern() const { return m_pattern; }
    // The folder, ending in "/"; "\" is taken as a separator too.
    void setPath(const QString &folder);
    QString path() const { return m_path; }
    void Refresh();
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index) { setCurrentRow(index); }
    // The selected entry's name; "" when none is selected.
    QString selectedName() const;

signals:
    // A press of any button, after the entry under the mouse has become the selected one. Buttons: 1
    // left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt, added.
    void MouseDown(int button, int shift);
    // A double click with the left button, on an entry or not.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_pattern = QStringLiteral("*.*");
    QString m_path;
};
