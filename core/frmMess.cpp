// The message box window: coloured title band, picture, text and a centred row of buttons.
#include "frmMess.h"

#include "MessageCatalogue.h"
#include "MessagePictures.h"
#include "ProcessState.h"
#include "a__Variables.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QtMath>
#include <cmath>

namespace {

constexpr int TextLeft = 70, TextTop = 35, TextRoomWidth = 371;
constexpr int ButtonHeight = 24, ButtonMinWidth = 76, ButtonGap = 5;

int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode is to nearest, ties to even
}

QFont titleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSizeF(9.75);
    return font;
}

}

QStringList MessButtonCaptions(const QString &buttons)
{
    QStringList captions;
    for (const QString &caption : buttons.split(u'_')) {
        if (caption.isEmpty())
            break;
        captions.append(caption);
    }
    return captions;
}

MessBoxLayout LayoutMessBox(int textWidth, int textHeight, const QList<int> &captionWidths)
{
    MessBoxLayout layout;
    layout.windowWidth = frmMess::DesignWidth;
    layout.windowHeight = frmMess::DesignHeight;
    layout.titleWidth = 555;
    if (textWidth > TextRoomWidth) {
        layout.windowWidth = textWidth + 90;
        layout.titleWidth = layout.windowWidth;
    }
    layout.buttonTop = 85;
    if (textHeight > 26) {
        layout.buttonTop = textHeight + 59;
        layout.windowHeight = textHeight + 92;
    }
    int rowWidth = 0;
    for (int measured : captionWidths) {
        const int width = measured > ButtonMinWidth ? measured + 20 : ButtonMinWidth;
        layout.buttonWidths.append(width);
        rowWidth += width + ButtonGap;
    }
    if (layout.windowWidth < rowWidth)
        layout.windowWidth = rowWidth + 10;
    int left = roundHalfEven(layout.windowWidth / 2.0 - rowWidth / 2.0);
    for (int width : layout.buttonWidths) {
        layout.buttonLefts.append(left);
        left += width + ButtonGap;
    }
    return layout;
}

MessColourScheme ColourSchemeFor(const QString &code)
{
    struct Row { const char *code; int tr, tg, tb, dir, r, g, b, sr, sg, sb; };
    static const Row rows[] = {
        {"blu", 200, 255, 255, 1, 0, 0, 255, 3, 3, 3},   {"red", 255, 240, 240, 1, 255, 0, 0, 3, 3, 3},
        {"gre", 220, 255, 220, 1, 0, 90, 0, 3, 3, 3},    {"pur", 210, 210, 255, 1, 20, 0, 100, 3, 3, 3},
        {"whi", 255, 255, 255, 1, 70, 70, 70, 2, 2, 2},  {"yel", 255, 255, 100, 1, 90, 90, 0, 3, 3, 3},
        {"bro", 255, 240, 100, 1, 90, 30, 0, 3, 2, 2},
    };
    for (const Row &row : rows)
        if (code == QLatin1String(row.code))
            return {row.tr, row.tg, row.tb, row.dir, row.r, row.g, row.b, row.sr, row.sg, row.sb};
    MessColourScheme scheme;  // grey fallback with a white title
    const QStringList parts = code.split(u'_');
    if (parts.size() == 7) {
        int n[7];
        for (int i = 0; i < 7; ++i)
            n[i] = parts[i].trimmed().toInt();  // a part that is no number reads as 0
        scheme.direction = n[0];
        scheme.red = n[1], scheme.green = n[2], scheme.blue = n[3];
        scheme.stepRed = n[4], scheme.stepGreen = n[5], scheme.stepBlue = n[6];
    }
    return scheme;
}

void PaintForm(QPainter &painter, int innerWidth, int innerHeight, int direction, int red, int green, int blue,
               int stepRed, int stepGreen, int stepBlue)
{
    const int size = direction != 0 ? innerWidth : innerHeight;
    const int step = size / 100;
    int position = 0;
    for (int band = 1; band <= 100; ++band) {
        const int q = position + 1;
        if (q >= size)
            break;
        const QColor colour(red, green, blue);
        // Both ends of a band are filled, so a band is step + 1 pixels.
        if (direction == 1)
            painter.fillRect(q, 0, step + 1, 19, colour);
        else if (direction == 0)
            painter.fillRect(0, q, innerWidth, step + 1, colour);
        position = q + step;
        red = qBound(0, red + stepRed, 255);
        green = qBound(0, green + stepGreen, 255);
        blue = qBound(0, blue + stepBlue, 255);
    }
}

frmMess::frmMess(MessageBoxFields &g, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_g(g)
{
    setObjectName(QStringLiteral("frmMess"));
    setModal(true);
    // The band draws the title; the window system still lists the box under it.
    setWindowTitle(g.MsgTitle);
    createControls();
}

void frmMess::createControls()
{
    m_g.MsgResult.clear();
    m_g.MsgResultIndex = 0;
    if (m_g.MsgIcon < 1 || m_g.MsgIcon > 12)
        m_g.MsgIcon = 1;

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(ProgramIconPixmap(16));
    image1->setGeometry(2, 1, 16, 16);
    image1->setAccessibleName(QStringLiteral("Quarlind"));

    m_title = new QLabel(QStringLiteral("      ") + m_g.MsgTitle, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setAccessibleName(m_g.MsgTitle);
    m_title->setFont(titleFont());
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    m_title->installEventFilter(this);
    image1->raise();

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(MessagePicture(m_g.MsgIcon));
    icon->setGeometry(15, 35, 32, 32);
    icon->setAccessibleName(MessagePictureName(m_g.MsgIcon));

    QString text = m_g.MsgText;
    text.replace(u'^', QStringLiteral("\n"));
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("lblTEXT"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAccessibleName(text);
    m_copyText = m_g.MsgTitle + u'\n' + text;
    const QSize textSize = m_text->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000),
                                                              Qt::AlignLeft | Qt::AlignTop, text).size();
    m_text->setGeometry(TextLeft, TextTop, textSize.width(), textSize.height());

    const QStringList captions = MessButtonCaptions(m_g.MsgButtons);
    QList<int> measured;
    for (const QString &caption : captions)
        measured.append(QFontMetrics(font()).horizontalAdvance(caption));
    const MessBoxLayout layout = LayoutMessBox(textSize.width(), textSize.height(), measured);

    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdButton_%1").arg(i + 2));
        button->setGeometry(layout.buttonLefts[i], layout.buttonTop, layout.buttonWidths[i], ButtonHeight);
        button->setAutoDefault(true);  // Enter presses the focused button
        connect(button, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i + 2); });
        m_buttons.append(button);
    }
    if (!m_buttons.isEmpty()) {
        const qsizetype chosen = captions.indexOf(m_g.MsgDefault);
        m_buttons[chosen >= 0 ? chosen : 0]->setFocus();
    }

    m_title->setGeometry(0, 1, layout.titleWidth, 18);
    m_scheme = ColourSchemeFor(m_g.MsgColour);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, QColor(m_scheme.titleRed, m_scheme.titleGreen, m_scheme.titleBlue));
    m_title->setPalette(palette);

    setFixedSize(layout.windowWidth, layout.windowHeight);
    // A box that belongs to a window stands over it; any other in the middle of the screen.
    if (m_g.MsgOwner)
        move(m_g.MsgOwner->window()->frameGeometry().center() - rect().center());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmMess::cmdButton_Click(int index)
{
    const int position = index - 2;
    if (position < 0 || position >= m_buttons.size())
        return;
    m_g.MsgResult = m_buttons[position]->text();
    m_g.MsgResultIndex = index - 1;
    accept();
}

// The button that stops: "Cancel", else "Break", else "No" ("Cancel" before "No": in "Yes_No_Cancel" the
// No would discard), else "OK", which only dismisses a box whose other buttons lead elsewhere (the
// welcome box), or the only button of a box that has one; -1 where no button stops.
int frmMess::cancelButton() const
{
    for (const char *stop : {"Cancel", "Break", "No", "OK"})
        for (qsizetype i = 0; i < m_buttons.size(); ++i)
            if (m_buttons[i]->text().compare(QLatin1String(stop), Qt::CaseInsensitive) == 0)
                return int(i);
    return m_buttons.size() == 1 ? 0 : -1;
}

// Esc and the window's close request answer with the button that stops, and end a box without
// buttons; any other box waits for a button: an answer that no caller expects could let a question
// about unsaved changes pass unasked.
void frmMess::reject()
{
    if (m_buttons.isEmpty())
        QDialog::reject();
    else if (const int cancel = cancelButton(); cancel >= 0)
        cmdButton_Click(cancel + 2);
}

void frmMess::closeEvent(QCloseEvent *event)
{
    if (!m_buttons.isEmpty() && result() != QDialog::Accepted) {
        const int cancel = cancelButton();
        if (cancel < 0) {
            event->ignore();
            return;
        }
        cmdButton_Click(cancel + 2);
    }
    QDialog::closeEvent(event);
}

void frmMess::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    PaintForm(painter, width(), height(), m_scheme.direction, m_scheme.red, m_scheme.green, m_scheme.blue,
              m_scheme.stepRed, m_scheme.stepGreen, m_scheme.stepBlue);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Ctrl+C copies the title and the text, as desktop message boxes do.
void frmMess::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_copyText);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Dragging by the title: the box follows the pointer.
bool frmMess::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_title)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = true;
        m_pressOffset = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - pos();
        return true;
    case QEvent::MouseMove:
        if (m_dragging && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressOffset);
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    default:
        return false;
    }
}

void InstallMessageBox()
{
    TheProcessState().seams.message = [](MessageBoxFields &g) {
        frmMess box(g, g.MsgOwner ? g.MsgOwner : QApplication::activeWindow());
        box.exec();
    };
}
