// frmInject: the "Edit Element" popup: the element, action and direction of the selected block in
// three lists and one box per graphic command; every change rebuilds the block over the selection.
#pragma once
#include "InjectBlock.h"

#include <QDialog>
#include <array>

struct GraphicBlockRecord;
struct ModeLanguageTables;
struct UserSettings;
class EditorControl;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmInject : public QDialog {
    Q_OBJECT
public:
    // editor: the document whose selection is the block; txtBuffer: the old block, head line first.
    // Opening rebuilds the block once, at the pointer, inside one undo step that closing ends.
    frmInject(const UserSettings &settings, const ModeLanguageTables &tables, const GraphicBlockRecord &record,
              EditorControl &editor, const EditorControl &txtBuffer, QWidget *parent = nullptr);
    ~frmInject() override;

    QComboBox *lstElement() const { return m_lstElement; }
    QComboBox *lstAction() const { return m_lstAction; }
    QComboBox *lstDirection() const { return m_lstDirection; }
    QCheckBox *chkOption(int index) const { return m_chkOption[size_t(index)]; }
    QPlainTextEdit *txtNew() const { return m_txtNew; }
    QPushButton *Command1() const { return m_Command1; }
    QTimer *tmrMouseLeave() const { return m_tmrMouseLeave; }
    const InjectBlock &block() const { return m_block; }

    void lstElement_Click();
    void lstAction_Click();
    void lstDirection_Click();
    void chkOption_Click(int index);
    // Closes the popup once the pointer is outside it, while QuickClose is on.
    void tmrMouseLeave_Timer();
    // Writes the block rebuilt from the lists and boxes over the editor's selection and selects it.
    void BuildElementLines();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void Form_Unload();
    void listClicked(QComboBox *list, QString &part);

    const UserSettings &m_settings;
    const ModeLanguageTables &m_tables;
    const GraphicBlockRecord &m_record;
    EditorControl &m_editor;
    InjectBlock m_block;
    bool Loading = false;
    bool m_unloaded = false;
    QPoint m_pointer;  // where the pointer was when the popup loaded
    bool m_placed = false;
    QComboBox *m_lstElement = nullptr, *m_lstAction = nullptr, *m_lstDirection = nullptr;
    std::array<QCheckBox *, InjectOptionCount> m_chkOption{};
    QPlainTextEdit *m_txtNew = nullptr;
    QPushButton *m_Command1 = nullptr;
    QTimer *m_tmrMouseLeave = nullptr;
};
