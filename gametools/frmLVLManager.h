// frmLVLManager: "Level Manager", the level series of the game's levels folder and of the game's user
// folder, the game's current series, and zipping, installing, playing and tape copying of one series.
#pragma once
#include "LevelManager.h"
#include "MiscFunctions_game.h"

#include <QDialog>
#include <array>
#include <functional>

struct MacroSharedState;
struct MessageBoxFields;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class frmLVLManager : public QDialog {
    Q_OBJECT
public:
    // paths: LevelManager::PathsOf the program and the game. macro: where an archive's listing goes
    // (ZipListFile) and the random source for names set aside. openFiles: the paths of the main
    // window's open documents, which zipping must not take away.
    frmLVLManager(const LevelManager::GamePaths &paths, MessageBoxFields &box, MacroSharedState &macro,
                  MiscFunctions::GameLauncher &game, const QStringList &openFiles, QWidget *parent = nullptr);
    ~frmLVLManager() override;

    // Shows an archive's listing (ZipListFile) as a tree under the title; the Level Manager entry
    // gives the choice dialog's zip tree.
    std::function<void(const QString &title)> ShowArchiveContents;

    QTreeWidget *treeLVL() const { return m_treeLVL; }
    QPushButton *cmdFolder(int index) const { return m_cmdFolder[size_t(index)]; }
    QPushButton *cmdZip(int index) const { return m_cmdZip[size_t(index)]; }
    QPushButton *cmdScan() const { return m_cmdScan; }
    QPushButton *cmdZipmess() const { return m_cmdZipmess; }
    QLineEdit *txtCurSetGame() const { return m_txtCurSetGame; }
    QLineEdit *txtSelected() const { return m_txtSelected; }
    QLineEdit *txtSel2() const { return m_txtSel2; }
    QTimer *tmrLoad() const { return m_tmrLoad; }
    QTimer *tmrError() const { return m_tmrError; }
    // The key of a node and its picture (LevelManager::NodeImage).
    static QString keyOf(const QTreeWidgetItem *item);
    static int imageOf(const QTreeWidgetItem *item);

    void cmdScan_Click();
    void cmdFolder_Click(int index);
    void cmdZip_Click(int index);
    void ShowSelection(QTreeWidgetItem *item);

protected:
    void done(int result) override;

private:
    void createControls();
    void Form_Load();
    void tmrLoad_Timer();
    void tmrError_Timer();
    void fillTree(const std::vector<LevelManager::Node> &nodes);
    QTreeWidgetItem *selectedNode() const;
    void setImage(QTreeWidgetItem *item, int image);
    void setKey(QTreeWidgetItem *item, const QString &key);
    void UpdateButtons(const QString &key);
    void MarkCurrentSeries();
    // Writes the name into the setup file's series line; false when the file has none or could not
    // be written (148).
    bool SetCurrentSeries(const QString &name, bool quiet);
    QString readSetupSeries() const;
    // Installs the selected archive; the installed folder, "" when cancelled or failed. With
    // temporary, the archive and the node stay and an overwritten folder is set aside under the swap
    // record (its path in *setAside).
    enum class UnzipResult { Installed, Cancelled, Failed };
    UnzipResult UnzipSeries(bool temporary, QString *setAside = nullptr);
    // The game's levels folder and the user folder's, where series are listed from.
    QStringList levelsFolders() const;
    // Where an archive installs: "" for beside it, or the user folder's levels folder when the archive's
    // folder is the game's read-only one.
    QString installParent(const QString &archive) const;
    // Runs the game on the current series with this window's buttons off meanwhile.
    void runGame();
    void showWait(const QString &caption, bool on);
    void cmdFolder_Zip(QTreeWidgetItem *node);
    void cmdFolder_Tapes(QTreeWidgetItem *node);
    void cmdZip_PlayDelete(QTreeWidgetItem *node);

    MessageBoxFields &m_box;
    MacroSharedState &m_macro;
    MiscFunctions::GameLauncher &m_game;
    QStringList m_openFiles;
    LevelManager::GamePaths m_paths;
    QString m_currentSeries;            // lower case
    QTreeWidgetItem *m_currentNode = nullptr;
    QString m_tempInstall = QStringLiteral("##");

    QTreeWidget *m_treeLVL = nullptr;
    std::array<QPushButton *, 5> m_cmdFolder{};
    std::array<QPushButton *, 5> m_cmdZip{};
    QGroupBox *m_frmDir = nullptr, *m_frmZip = nullptr;
    QGroupBox *m_Frame1 = nullptr, *m_Frame2 = nullptr, *m_Frame3 = nullptr;
    QPushButton *m_cmdScan = nullptr, *m_cmdZipmess = nullptr;
    QLineEdit *m_txtCurSetGame = nullptr, *m_txtSelected = nullptr, *m_txtSel2 = nullptr;
    QTimer *m_tmrLoad = nullptr, *m_tmrError = nullptr;
};
