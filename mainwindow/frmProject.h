// frmProject: named sets of documents, one per tab, kept in user.ini and opened together.
#pragma once
#include <QDialog>

class frmmain;
class QPushButton;
class QTreeWidget;

class frmProject : public QDialog {
    Q_OBJECT
public:
    explicit frmProject(frmmain &window);

    void LoadPrjList();
    void LoadProject();
    void cmdNew_Click();
    void cmdDelete_Click();
    void treeProject_Click();
    void treeProject_DblClick();

    QTreeWidget *treeProject() const { return m_treeProject; }
    QString chosenProject() const { return m_chosenName; }

private:
    void createControls();
    void rememberChosen();

    frmmain &m_window;
    QTreeWidget *m_treeProject = nullptr;
    QPushButton *m_cmdNew = nullptr, *m_cmdDelete = nullptr;
    QString m_chosenName;
    int m_chosenKey = 0;
};

// A project name that user.ini can hold as part of a section name.
bool ValidProjectName(const QString &name);
