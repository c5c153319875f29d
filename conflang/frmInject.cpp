// The Edit Element popup: its lists, boxes, placement at the pointer and the live rebuild.
#include "frmInject.h"

#include "EditorControl.h"
#include "a__Variables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {


// Runs a popup that rewrites an element's block in the editor at each choice. Form_Load opens an
// edit series, fills lists and boxes, and builds the block once. Later choices store a key part or
// change a box and end in BuildElementLines, which replaces the editor's selection and selects the
// new text again; the next rebuild relies on that selection. Loading holds rebuilds back while the
// controls are filled. Form_Unload closes the series once, whether done or the destructor gets
// there first.
enum Group { Common, Rare, SubCommands };

// Box i belongs to graphic command i + 1 of the Graphics GraphicComs list.
const struct {
    const char *caption;
    // Decides only the frame a box is shown in; its number comes from its place in the array,
    // which is why border_size stands last although it belongs to Rare.
    Group group;
} options[InjectOptionCount] = {
    {"xpos", Common},           {"ypos", Common},           {"frames", Common},
    {"delay", Common},          {"anim_mode", Common},      {"start_frame", Common},
    {"global_sync", Common},    {"offset", Common},         {"name", Common},
    {"crumbled_like", Rare},    {"diggable_like", Rare},    {"anim_delay_fixed", Rare},
    {"anim_delay_random", Rare}, {"post_delay_fixed", Rare}, {"post_delay_random", Rare},
    {"EDITOR", SubCommands},    {"PREVIEW", SubCommands},   {"CRUMBLED", SubCommands},
    {"border_size", Rare},
};

// A crumbled block keeps only xpos to offset.
constexpr int FirstCrumbledOffBox = 8;

// Called once, from the constructor, so later changes to the buffer do not reach the list given to
// m_block.
QStringList documentLines(const EditorControl &editor)
{
    QStringList lines;
    for (int i = 0; i < editor.LineCount(); ++i)
        lines.append(editor.GetLine(i));
    return lines;
}

// A part in the list's own entry when it has one, else as the list's text.
void showPart(QComboBox *list, const QString &part)
{
    // Case counts: a part spelled differently from the list's entry keeps its own spelling.
    const int index = list->findText(part, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Must come before setEditText: index -1 clears the text of an editable box and would wipe the
    // part.
    list->setCurrentIndex(index);
    if (index < 0)
        list->setEditText(part);
}

}

// txtBuffer is only read, for its lines; editor is the one rewritten. The editor must still exist
// when the popup is destroyed, because unloading sends it commands.
frmInject::frmInject(const UserSettings &settings, const ModeLanguageTables &tables, const GraphicBlockRecord &record,
                     EditorControl &editor, const EditorControl &txtBuffer, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_tables(tables)
    , m_record(record)
    , m_editor(editor)
    , m_block(settings, tables, documentLines(txtBuffer))
{
    setObjectName(QStringLiteral("frmInject"));
    setWindowTitle(QStringLiteral("Edit Element"));
    createControls();
    Form_Load();
}

frmInject::~frmInject()
{
    // Covers a popup that is deleted without passing through done; after done this call does
    // nothing.
    Form_Unload();
}

void frmInject::createControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QGridLayout;
    const auto addList = [this, lists](QComboBox *&list, const char *name, const char *caption, int column) {
        auto *label = new QLabel(QLatin1String(caption), this);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(caption));
        list = new QComboBox(this);
        list->setObjectName(QLatin1String(name));
        // The lists show parts that they may not hold, as the block spells them.
        list->setEditable(true);
        // Text typed and confirmed with Enter counts as the choice but does not become a new
        // entry.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(14);
        label->setBuddy(list);
        lists->addWidget(label, 0, column);
        lists->addWidget(list, 1, column);
    };
    addList(m_lstElement, "lstElement", "Element", 0);
    addList(m_lstAction, "lstAction", "Action", 1);
    addList(m_lstDirection, "lstDirection", "Direction", 2);
    layout->addLayout(lists);
    // textActivated comes only from the user, not from showPart setting a list in code, so filling
    // the lists starts no rebuild.
    connect(m_lstElement, &QComboBox::textActivated, this, [this] { lstElement_Click(); });
    connect(m_lstAction, &QComboBox::textActivated, this, [this] { lstAction_Click(); });
    connect(m_lstDirection, &QComboBox::textActivated, this, [this] { lstDirection_Click(); });

    auto *frames = new QHBoxLayout;
    const char *const groupCaptions[3] = {"Common", "Rare", "Sub Commands"};
    QVBoxLayout *groupLayouts[3];
    for (int group = 0; group < 3; ++group) {
        auto *frame = new QGroupBox(QLatin1String(groupCaptions[group]), this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(group + 1));
        // Tight rows keep the popup small around the pointer it opens at.
        groupLayouts[group] = new QVBoxLayout(frame);
        groupLayouts[group]->setSpacing(0);
        groupLayouts[group]->setContentsMargins(6, 2, 6, 4);
        frames->addWidget(frame, 0, Qt::AlignTop);
    }
    for (int i = 0; i < InjectOptionCount; ++i) {
        auto *box = new QCheckBox(QLatin1String(options[i].caption), this);
        box->setObjectName(QStringLiteral("chkOption_%1").arg(i));
        groupLayouts[options[i].group]->addWidget(box);
        // Unlike textActivated, toggled also fires when Form_Load checks a box in code; the
        // Loading test in chkOption_Click is there for that.
        connect(box, &QCheckBox::toggled, this, [this, i] { chkOption_Click(i); });
        m_chkOption[size_t(i)] = box;
    }
    for (QVBoxLayout *group : groupLayouts)
        group->addStretch();
    layout->addLayout(frames);

    m_txtNew = new QPlainTextEdit(this);
    m_txtNew->setObjectName(QStringLiteral("txtNew"));
    m_txtNew->setFont(QFont(QStringLiteral("Courier New")));
    // Stays hidden; it only holds a copy of the block built last.
    m_txtNew->hide();
    // Takes the focus after each change, so that no list or box keeps the keys; it shows nothing.
    m_Command1 = new QPushButton(this);
    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_Command1->setAutoDefault(false);
    m_Command1->setFlat(true);
    m_Command1->setFixedSize(0, 0);
    layout->addWidget(m_Command1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_tmrMouseLeave = new QTimer(this);
    m_tmrMouseLeave->setObjectName(QStringLiteral("tmrMouseLeave"));
    m_tmrMouseLeave->setInterval(10);
    connect(m_tmrMouseLeave, &QTimer::timeout, this, [this] { tmrMouseLeave_Timer(); });
}

void frmInject::Form_Load()
{
    Loading = true;
    m_editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    if (m_record.CrumbledBlock)
        for (int i = FirstCrumbledOffBox; i < InjectOptionCount; ++i)
            m_chkOption[size_t(i)]->setEnabled(false);
    // Entry 0 of the flags belongs to no command, hence the - 1. The smaller number wins, so
    // further commands without a box are passed over, and an empty flag list gives -1 and no pass
    // at all.
    const int commands = qMin<int>(int(m_tables.GraphicComFlags.size()) - 1, InjectOptionCount);
    for (int k = 1; k <= commands; ++k) {
        if (m_tables.GraphicComFlags[k] != 1)
            continue;
        // Command k belongs to box k - 1.
        QCheckBox *box = m_chkOption[size_t(k - 1)];
        box->setChecked(true);
        // Green and bold mark the options that were on at opening. The marking is not taken off
        // later, so it still shows after the user clears the box.
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 112, 0));
        box->setPalette(palette);
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }

    // Kept now because the window is placed only in showEvent, when the pointer may have moved on.
    m_pointer = QCursor::pos();

    const ModeKeywords &keywords = m_tables.KeywordArrays[Graphics];
    const QStringList &elements = keywords.Lists[ElementList];
    const QStringList &actions = keywords.Lists[ActionList];
    // mid(1) skips the empty entry 0.
    m_lstElement->addItems(elements.mid(1));
    m_lstAction->addItem(NonePart);
    // Entries 1 to 4 of the action list are the directions and go into the third list; the actions
    // proper start at 5.
    m_lstAction->addItems(actions.mid(5));
    m_lstDirection->addItem(NonePart);
    m_lstDirection->addItems(actions.mid(1, 4));
    // Has to precede the showPart calls, which read the block's three parts.
    m_block.SplitHeadKey();
    showPart(m_lstElement, m_block.ElementPart);
    showPart(m_lstAction, m_block.ActionPart);
    showPart(m_lstDirection, m_block.DirectionPart);

    m_tmrMouseLeave->start();
    // Cleared before the first build, which would otherwise return at once. Opening the popup
    // therefore already rewrites the selected block.
    Loading = false;
    BuildElementLines();
}

// Unloading ends the undo step that loading began, whichever way the popup goes.
void frmInject::Form_Unload()
{
    // done and the destructor both come here; a second pass would send the editor an end without a
    // matching begin.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A popup closed by done can live on hidden, and a running timer would go on calling done.
    m_tmrMouseLeave->stop();
    m_editor.ExecuteCmd(EditorCommand::CharLeft);
    m_editor.ExecuteCmd(EditorCommand::EndEditSeries);
}

// The frame's size is known once the window is shown.
void frmInject::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed at the first showing only, so a later one leaves the window where it is.
    if (m_placed)
        return;
    m_placed = true;
    const QScreen *screen = QGuiApplication::screenAt(m_pointer);
    // screenAt gives null when the point lies on no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(InjectPopupPosition(m_pointer, frameGeometry().size(), screen->geometry()));
}

void frmInject::done(int result)
{
    // The edit series is closed before QDialog::done emits its finished signal, so listeners find
    // the editor with the step complete.
    Form_Unload();
    QDialog::done(result);
}

void frmInject::BuildElementLines()
{
    if (Loading)
        return;
    // In box order, so entry i stands for graphic command i + 1.
    QList<bool> checked;
    for (const QCheckBox *box : m_chkOption)
        checked.append(box->isChecked());
    const QString block = m_block.BuildElementLines(checked);
    m_txtNew->setPlainText(block);
    const EditorRange old = m_editor.GetSel();
    m_editor.ReplaceSel(block);
    const EditorRange after = m_editor.GetSel();
    m_editor.SetSel({old.startLine, old.startColumn, after.endLine, after.endColumn}, true);
}

void frmInject::listClicked(QComboBox *list, QString &part)
{
    // part refers to the field inside m_block, so the rebuild on the next line already uses the
    // new text.
    part = list->currentText();
    BuildElementLines();
    m_Command1->setFocus();
}

void frmInject::lstElement_Click()
{
    listClicked(m_lstElement, m_block.ElementPart);
}

void frmInject::lstAction_Click()
{
    listClicked(m_lstAction, m_block.ActionPart);
}

void frmInject::lstDirection_Click()
{
    listClicked(m_lstDirection, m_block.DirectionPart);
}

void frmInject::chkOption_Click(int)
{
    // BuildElementLines has this test as well; here it also keeps the focus from moving while the
    // boxes are being filled.
    if (Loading)
        return;
    BuildElementLines();
    m_Command1->setFocus();
}

void frmInject::tmrMouseLeave_Timer()
{
    // QuickClose 0 turns this off. Rejected does not take the edits back: done only closes the
    // series, and the block stays as last built.
    if (m_settings.QuickClose != 0 && PointerLeftWindow(frameGeometry(), QCursor::pos()))
        done(QDialog::Rejected);
}
