// frmQuickMapView: the loaded level's map drawn from the preview sheet over the whole screen, dragged
// with the right or middle button and closed by a left click, a click beside it or any key.
#pragma once
#include "modLev.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QTimer>

class frmQuickMapView : public QDialog {
    Q_OBJECT
public:
    // previewName: the sheet in previews/ to draw with; made the default sheet's full path when that
    // one is missing.
    frmQuickMapView(const QString &appFolder, const modLev::LevelGrid &map, QString &previewName,
                    QWidget *parent = nullptr);

    // How long after a key's release the view waits for the press that would make it a repeat.
    static constexpr int RepeatPauseMs = 60;

    QWidget *picMap = nullptr;  // as large as the whole map

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool takesKeyboard();
    void Form_Load(const QString &appFolder, QString &previewName);
    void picMap_Paint(const QRegion &exposed);
    void picMap_MouseDown(Qt::MouseButton button, QPoint at);
    void picMap_MouseMove(QPoint at);

    modLev::LevelGrid m_map;
    QImage picPal;  // the preview sheet, never shown
    bool m_dragging = false;
    int m_pressedKey = 0;  // the key pressed while the view was open; its release closes it
    QTimer m_closing;      // runs from that release until the view closes, unless the key repeats
    QPoint m_grabbed;  // where the drag took hold, in the map's own coordinates
};
