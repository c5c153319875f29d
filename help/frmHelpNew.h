// The Help viewer window: the archive tree at the left, the page at the right.
#pragma once
#include "HelpPage.h"
#include "HelpTree.h"
#include "frmEdit.h"

#include <QList>
#include <QPointer>
#include <QWidget>

struct HelpState;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QScrollBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class frmHelpNew : public QWidget {
    Q_OBJECT
public:
    // commandLine is what followed the program's name; it names the topic to open.
    frmHelpNew(HelpState &state, const QString &commandLine, QWidget *parent = nullptr);
    ~frmHelpNew() override;

    HelpState &state() { return m_state; }
    const HelpTree &tree() const { return m_tree; }
    const HelpPage::Layout &layout() const { return m_layout; }
    QString StartTopic() const { return m_startTopic; }
    int SelectedIndex() const;
    void SelectIndex(int index);
    bool Browsing() const;  // the page frame is enabled: no editor is open
    void SetBrowsing(bool browsing);
    frmEdit *editor() const { return m_editor; }

    void LoadTree();
    void FindTopic(const QString &topic);
    void CollapseToFirstNode();
    void ClickFile(int index);
    void ShowPage(const QString &text, const QString &pageEntry);

    // The editor's requests, each run once the current event has finished.
    QTimer *tmrStart = nullptr;
    QTimer *tmrCLICK = nullptr;
    QTimer *tmrCLICK2 = nullptr;
    QTimer *tmrDirRefresh = nullptr;

public slots:
    void tmrStart_Timer();
    void tmrCLICK_Timer();
    void tmrCLICK2_Timer();
    void tmrDirRefresh_Timer();
    void lstZipTree_NodeClick(QTreeWidgetItem *item);
    void lstLinkView_ItemClick(QListWidgetItem *item);
    void VScroll_Change(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void resetPage();
    void applyLayout();
    void showNotFound();
    void placeFrame(int frameLeft, int treeWidth);
    void openEditor();
    HelpPage::PictureFetch loadPicture(const QString &entryPath);
    QPlainTextEdit *newTextBox(const HelpPage::TextBox &box, const QFont &font, int lineHeight, bool framed);

    HelpState &m_state;
    QString m_startTopic;
    HelpTree m_tree;
    HelpPage::Layout m_layout;
    QList<QTreeWidgetItem *> m_items;  // by node index
    QPointer<frmEdit> m_editor;

    QTreeWidget *lstZipTree = nullptr;
    QWidget *picScroll = nullptr;
    QWidget *picHelp = nullptr;
    QLabel *txtTitle = nullptr;
    QPlainTextEdit *txtUse = nullptr;
    QList<QPlainTextEdit *> txtMain;
    QList<QPlainTextEdit *> txtExample;
    QLabel *picImageExample = nullptr;
    QLabel *lblSeeAlso = nullptr;
    QListWidget *lstLinkView = nullptr;
    QScrollBar *VScroll = nullptr;
};
