// frmQuickMapView: the quick map view of the level words.
#include "frmQuickMapView.h"

#include "PlainMessages.h"
#include "PreviewSheetImage.h"
#include "modLev.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

frmQuickMapView::frmQuickMapView(const QString &appFolder, const modLev::LevelGrid &map, QString &previewName,
                                 QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmQuickMapView"));
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    picMap = new QLabel(this);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->installEventFilter(this);
    Form_Load(appFolder, map, previewName);
}

void frmQuickMapView::Form_Load(const QString &appFolder, const modLev::LevelGrid &map, QString &previewName)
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

    // Drawn once: the label keeps the picture whenever the window is covered and shown again.
    m_map = MapPicture(map.width(), map.height());
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            DrawTile(m_map, picPal, map.Cell(x, y), x, y);
    picMap->setPixmap(QPixmap::fromImage(m_map));
    picMap->setGeometry(0, 0, m_map.width(), m_map.height());
}

void frmQuickMapView::keyPressEvent(QKeyEvent *)
{
    close();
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
