// frmMacroMulti: the choice dialog of macros and the level manager (list, element picker, zip tree).
#pragma once
#include "IMacroHost.h"
#include "a__Variables.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class frmMacroMulti : public QDialog {
    Q_OBJECT
public:
    // The picture of a zip tree node, kept in the node's data under this role: 1 folder, 2 file.
    static constexpr int ZipPictureRole = Qt::UserRole;

    // Asks the user and answers when the choice is made or cancelled. graphics: the Graphics keyword
    // tables, which the element picker (modes 1, 3, 4) lists. The popup menu answers messageResult ""
    // and, when an item was chosen, its number and whole text; closed without a choice, number 0.
    // Modes without a page answer "cancel" without showing anything.
    static MacroChoiceResult Choose(const MacroChoiceRequest &request, QWidget *parent,
                                    const ModeKeywords &graphics = {});

    frmMacroMulti(const MacroChoiceRequest &request, const ModeKeywords &graphics, QWidget *parent = nullptr);

    const MacroChoiceResult &answer() const { return m_answer; }

    QStackedWidget *SSMultiPage() const { return m_SSMultiPage; }
    QListWidget *lstAsk() const { return m_lstAsk; }
    QListWidget *lstElements(int index) const { return m_lstElements[size_t(index)]; }
    QLabel *lblElements(int index) const { return m_lblElements[size_t(index)]; }
    QLineEdit *txtPreview() const { return m_txtPreview; }
    QTreeWidget *lstZipTree() const { return m_lstZipTree; }
    QLineEdit *txtZipFile() const { return m_txtZipFile; }
    QPushButton *CmdOKCancel(int index) const { return m_CmdOKCancel[size_t(index)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum Page { ListPage, PickerPage, ZipPage };

    void createControls();
    bool isPopup() const;
    MacroChoiceResult runPopup();
    void setUpList();
    void setUpPicker(const ModeKeywords &graphics);
    void setUpZipTree();
    void CenterDialog();
    void UpdateElementPreview();
    void AddZipPathToTree(const QString &line);
    QTreeWidgetItem *zipNode(const QString &key);
    void lstZipTree_NodeClick(QTreeWidgetItem *node);
    void CmdOKCancel_Click(int index);

    MacroChoiceRequest m_request;
    MacroChoiceResult m_answer;
    bool m_pageReady = false;  // the mode has a page
    QHash<QString, QTreeWidgetItem *> m_zipNodes;  // by key: the path, lower case, no trailing "/"
    QSet<QTreeWidgetItem *> m_zipFolders;          // listed with a trailing "/" or holding entries
    QStackedWidget *m_SSMultiPage = nullptr;
    QListWidget *m_lstAsk = nullptr;
    std::array<QListWidget *, 3> m_lstElements{};
    std::array<QLabel *, 3> m_lblElements{};
    QLineEdit *m_txtPreview = nullptr;
    QTreeWidget *m_lstZipTree = nullptr;
    QLineEdit *m_txtZipFile = nullptr;
    std::array<QPushButton *, 2> m_CmdOKCancel{};  // 0 Cancel, 1 OK
};
