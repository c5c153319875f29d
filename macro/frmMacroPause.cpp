// The pause strip: placement, staying on top, the blinking message, the pointer display and closing.
#include "frmMacroPause.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int MouseModeWidth = 213;  // wide enough for the largest coordinates
// Room for what stands beside the text: the margins of 4 on both sides, the picture of 16 and the
// gap of 6 make 30.
constexpr int WidthBeyondLabel = 32;
constexpr int PointerRefreshMs = 20;

}

void frmMacroPause::Pause(const QString &message, int intervalMs, QWidget *parent,
                          const std::function<void()> &makeCurrentWindowTopmost)
{
    frmMacroPause window(message, intervalMs, parent);
    // The callback must be set before exec, because showing the window runs Form_Activate, which
    // calls it.
    window.MakeCurrentWindowTopmost = makeCurrentWindowTopmost;
    window.exec();
}

frmMacroPause::frmMacroPause(const QString &message, int intervalMs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMacroPause"));
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(96, 128, 176));  // both blink colours read on it
    setPalette(strip);

    m_Image1 = new QLabel;
    m_Image1->setObjectName(QStringLiteral("Image1"));
    m_Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    m_lblMessage = new QLabel(message);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);
    layout->addWidget(m_Image1);
    layout->addWidget(m_lblMessage, 1);

    // The three timers are only prepared here; Form_Activate starts those that are needed once the
    // strip is shown.
    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(1000);
    connect(m_Timer1, &QTimer::timeout, this, &frmMacroPause::Timer1_Timer);
    m_tmpPause = new QTimer(this);
    m_tmpPause->setObjectName(QStringLiteral("tmpPause"));
    m_tmpPause->setInterval(intervalMs);
    connect(m_tmpPause, &QTimer::timeout, this, &QDialog::accept);
    m_tmrMouse = new QTimer(this);
    m_tmrMouse->setObjectName(QStringLiteral("tmrMouse"));
    m_tmrMouse->setInterval(PointerRefreshMs);
    connect(m_tmrMouse, &QTimer::timeout, this, &frmMacroPause::tmrMouse_Timer);
}

void frmMacroPause::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmMacroPause::Form_Activate()
{
    // The message has to be tested before the pointer timer runs, since its first tick overwrites
    // the label. In that mode the width is fixed, as the text changes with the coordinates;
    // otherwise it follows the message.
    if (m_lblMessage->text().toLower() == QLatin1String("pausemouse")) {
        m_tmrMouse->start();
        setFixedWidth(MouseModeWidth);
    } else {
        setFixedWidth(m_lblMessage->sizeHint().width() + WidthBeyondLabel);
    }
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    move(shown->geometry().topLeft());
    raise();
    // The callback may be empty, and calling an empty std::function would throw.
    if (MakeCurrentWindowTopmost)
        MakeCurrentWindowTopmost();
    m_Timer1->start();
    // Interval 0 never ends by itself.
    if (m_tmpPause->interval() > 0)
        m_tmpPause->start();
}

// Back on top in case another window came up, and the message blinks white and black.
void frmMacroPause::Timer1_Timer()
{
    raise();
    // The value alternates between 1 and 0, so the first tick, one second after showing, turns the
    // text white and the next one black.
    m_blink = (m_blink + 1) % 2;
    QPalette text = m_lblMessage->palette();
    text.setColor(QPalette::WindowText, m_blink == 1 ? Qt::white : Qt::black);
    m_lblMessage->setPalette(text);
}

void frmMacroPause::tmrMouse_Timer()
{
    // The position is in desktop coordinates, not relative to the strip.
    const QPoint at = QCursor::pos();
    m_lblMessage->setText(QStringLiteral("Mouse X: %1  Mouse Y: %2").arg(at.x()).arg(at.y()));
}

// The label and the picture pass their clicks on to the window.
void frmMacroPause::mouseReleaseEvent(QMouseEvent *event)
{
    // Any mouse button closes the strip, and it does so when the button is let go.
    accept();
}

// A click, the end of the time and the Escape key all pass through here, by accept or reject.
// Stopping the timers at this one place keeps them from ticking on after the strip has closed.
void frmMacroPause::done(int result)
{
    m_Timer1->stop();
    m_tmpPause->stop();
    m_tmrMouse->stop();
    QDialog::done(result);
}
