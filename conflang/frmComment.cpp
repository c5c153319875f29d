// The comment-separator window: the icon sheet, the chosen cell's frame and the two buttons.
#include "frmComment.h"

#include "ConfTools.h"
#include "TextFunctions_conf.h"
#include "KeyCodes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Paints the icon pictures onto one sheet, turns a mouse release on it into a cell and its icon
// character, and on OK passes title and character to MakeCommentSeparator. The controls must exist
// before Form_Load, which takes the sheet's size from the label. m_iconText links the two halves:
// picGoto_MouseUp sets it and cmdInOut_Click reads it. It starts empty, which agrees with the
// frame's first place on cell 0. Settings and editor are held by reference and must outlive the
// window.
constexpr int SheetRows = 3;
constexpr int PictureSize = 16;
}

frmComment::frmComment(const UserSettings &settings, EditorControl &editor, const QList<QIcon> &pictures,
                       QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmComment"));
    setWindowTitle(QStringLiteral("Insert Comment Separator"));
    createControls();
    Form_Load(pictures);
}

void frmComment::createControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *lblComment = new QLabel(QStringLiteral("Comment:"), this);
    lblComment->setObjectName(QStringLiteral("lblComment"));
    layout->addWidget(lblComment);
    m_txtComment = new QLineEdit(this);
    m_txtComment->setObjectName(QStringLiteral("txtComment"));
    lblComment->setBuddy(m_txtComment);
    layout->addWidget(m_txtComment);

    auto *lblIcon = new QLabel(QStringLiteral("Icon:"), this);
    lblIcon->setObjectName(QStringLiteral("lblIcon"));
    layout->addWidget(lblIcon);
    m_picGoto = new QLabel(this);
    m_picGoto->setObjectName(QStringLiteral("picGoto"));
    // 25 by 3 cells of 18 pixels make 450 by 54; Form_Load creates its pixmap in this size.
    m_picGoto->setFixedSize(CellSize * CellsPerRow, CellSize * SheetRows);
    m_picGoto->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter catches the mouse release instead.
    m_picGoto->installEventFilter(this);
    layout->addWidget(m_picGoto);
    // A child of the sheet, so the frame is moved in the sheet's own pixels.
    m_Shape1 = new QFrame(m_picGoto);
    m_Shape1->setObjectName(QStringLiteral("Shape1"));
    m_Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 2px solid #ffc000; background: transparent; }"));
    m_Shape1->setGeometry(0, 0, CellSize, CellSize);
    // Lets clicks on the framed cell reach the sheet beneath, in the coordinates picGoto_MouseUp
    // expects.
    m_Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *const captions[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        m_cmdInOut[i] = new QPushButton(QLatin1String(captions[i]), this);
        m_cmdInOut[i]->setObjectName(QStringLiteral("cmdInOut_%1").arg(i));
        // i is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(m_cmdInOut[i], &QPushButton::clicked, this, [this, i] { cmdInOut_Click(i); });
        buttons->addWidget(m_cmdInOut[i]);
    }
    m_cmdInOut[0]->setDefault(true);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Every picture goes onto the sheet, left to right, starting a new row after 25.
void frmComment::Form_Load(const QList<QIcon> &pictures)
{
    QPixmap sheet(m_picGoto->size());
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const int inset = (CellSize - PictureSize) / 2;
    for (int i = 0; i < pictures.size(); ++i) {
        // Picture 27 (from 0) goes to column 2, row 1, so its cell starts at x = 36, y = 18; the
        // inset of 1 centres 16 pixels in 18.
        const int x = (i % CellsPerRow) * CellSize, y = (i / CellsPerRow) * CellSize;
        painter.drawPixmap(x + inset, y + inset, pictures[i].pixmap(PictureSize, PictureSize));
    }
    // Painting has to be finished before the pixmap is handed to the label.
    painter.end();
    m_picGoto->setPixmap(sheet);
}

void frmComment::picGoto_MouseUp(int button, int shift, int x, int y)
{
    constexpr int LastCell = TextFunctions::SeparatorIconCells - 1;
    // A button pressed on the sheet may be released outside it, so positions are clamped to the
    // nearest cell. A release at (40, 20) gives column 2, row 1, cell 27 and the icon "q".
    const int column = qBound(0, x / CellSize, CellsPerRow - 1);
    const int row = qBound(0, y / CellSize, SheetRows - 1);
    // The last row has room up to cell 74, but icons end at 62; a click further right picks cell
    // 62, and the frame moves there too.
    const int cell = qMin(row * CellsPerRow + column, LastCell);
    m_Shape1->move((cell % CellsPerRow) * CellSize, (cell / CellsPerRow) * CellSize);
    m_iconText = TextFunctions::SeparatorIconText(cell);
}

void frmComment::cmdInOut_Click(int index)
{
    if (index == 0) {
        TextFunctions::MakeCommentSeparator(m_settings, m_editor, m_txtComment->text(), m_iconText);
        accept();
    } else {
        reject();
    }
}

bool frmComment::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picGoto && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        picGoto_MouseUp(ClassicButton(mouse->button()), ShiftMask(mouse->modifiers()), at.x(), at.y());
        // The release is used up here; other events take the normal way.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
