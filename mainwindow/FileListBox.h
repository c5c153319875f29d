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

private:
    QString m_pattern = QStringLiteral("*.*");
    QString m_path;
};
