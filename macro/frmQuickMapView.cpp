// frmQuickMapView: the quick map view of the level words.
#include "frmQuickMapView.h"

#include "PlainMessages.h"
#include "PreviewSheetImage.h"
#include "modLev.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>

frmQuickMapView::frmQuickMapView(const QString &appFolder, const modLev::LevelGrid &map, QString &previewName,
                                 QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_map(map)
{
    setObjectName(QStringLiteral("frmQuickMapView"));
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    picMap = new QWidget(this);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is a tile
    picMap->installEventFilter(this);
    m_closing.setSingleShot(true);
    m_closing.setInterval(RepeatPauseMs);
    connect(&m_closing, &QTimer::timeout, this, &QDialog::close);
    Form_Load(appFolder, previewName);
}

void frmQuickMapView::Form_Load(const QString &appFolder, QString &previewName)
{
    using namespace PreviewSheet;
    picPal = LoadSheet(appFolder, previewName);
    if (picPal.isNull()) {
        previewName = appFolder + QStringLiteral("previews/") + DefaultSheetName();
        picPal = LoadSheet(appFolder, DefaultSheetName());
        if (picPal.isNull())
            PlainMessages::Show(nullptr, PlainMessages::Icon::Critical, MissingDefaultTitle, MissingDefaultText);
    }
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    setGeometry(screen->geometry());
    picMap->setGeometry(0, 0, TileSize * m_map.width(), TileSize * m_map.height());
}

void frmQuickMapView::picMap_Paint(const QRegion &exposed)
{
    QPainter painter(picMap);
    PreviewSheet::PaintCells(painter, picPal, exposed, QSize(m_map.width(), m_map.height()),
                             [this](int x, int y) { return m_map.Cell(x, y); });
}

// The view takes the keyboard while it is open, so that no key meant for it reaches the document
// below (a frameless window need not be given the focus by the window manager). It closes when the
// key is let go: the press and every repeat of a held key stay with the view.
void frmQuickMapView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    if (takesKeyboard())
        grabKeyboard();
}

void frmQuickMapView::hideEvent(QHideEvent *event)
{
    if (takesKeyboard())
        releaseKeyboard();
    QDialog::hideEvent(event);
}

// Only X lets a window take the whole keyboard; elsewhere the focus has to do.
bool frmQuickMapView::takesKeyboard()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A held key repeats as a release and a press that X sends together; the pair is not always marked
// as a repeat, so a release closes the view only when no press of the key follows it at once.
void frmQuickMapView::keyPressEvent(QKeyEvent *event)
{
    if (m_closing.isActive() && event->key() == m_pressedKey) {
        m_closing.stop();
        return;
    }
    if (!event->isAutoRepeat() && m_pressedKey == 0)
        m_pressedKey = event->key();
}

void frmQuickMapView::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && m_pressedKey != 0 && event->key() == m_pressedKey)
        m_closing.start();
}

void frmQuickMapView::mousePressEvent(QMouseEvent *)
{
    close();
}

bool frmQuickMapView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != picMap)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        picMap_Paint(static_cast<QPaintEvent *>(event)->region());
        return true;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        picMap_MouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        picMap_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    default:
        return false;
    }
}

void frmQuickMapView::picMap_MouseDown(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::LeftButton) {
        close();
        return;
    }
    m_dragging = true;
    m_grabbed = at;
}

// The grabbed point of the map stays under the pointer.
void frmQuickMapView::picMap_MouseMove(QPoint at)
{
    if (m_dragging)
        picMap->move(picMap->pos() + (at - m_grabbed));
}
