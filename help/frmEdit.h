// The help page editor: edits one page of Help.zip in a work copy and stores it back into the archive.
#pragma once
#include "FileIO.h"

#include <QList>
#include <QWidget>

class QPlainTextEdit;
class QTextEdit;
class QPushButton;
class QTimer;
class frmHelpNew;
struct HelpState;

class frmEdit : public QWidget {
    Q_OBJECT
public:
    explicit frmEdit(frmHelpNew &viewer, QWidget *parent = nullptr);
    ~frmEdit() override;

    QString EditKey() const { return m_editKey; }
    QString WorkPath() const { return m_workPath; }  // archive path of the page, "/" separators
    QString WorkCopy() const;                       // the page's file in the work area
    QString WorkArea() const { return m_workArea; }
    QTextEdit *text() const { return txt; }

    void LoadPageFile(const QString &path);
    bool SavePageFile(const QString &path);
    void AppendLinkToEditor(const QString &path);

public slots:
    void Command3_Click();  // Save
    void Command1_Click();  // Save+Quit
    void Command2_Click();  // New Text
    void Command6_Click(int index);
    void hur_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    // Takes the width its controls ask for, and keeps the whole window inside the screen's free area.
    void fitOnScreen();
    void formatParagraphs();

    frmHelpNew &m_viewer;
    HelpState &m_state;
    QString m_editKey;
    QString m_workPath;
    QString m_fileName;
    QString m_workArea;  // inside the private temporary folder, ending in "/"
    FileIO::TextEncoding m_encoding = FileIO::TextEncoding::Windows1252;
    bool m_closed = false;

    QTextEdit *txt = nullptr;
    QPlainTextEdit *txtEDHelp = nullptr;
    QPushButton *hur = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QList<QPushButton *> Command6;
    QTimer *Timer1 = nullptr;
};
