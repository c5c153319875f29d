// Viewer test support.
#include "ViewerTestSupport.h"

#include "LevelReturn.h"
#include "frmTessarine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

// Carries the viewer tests from files to a loaded window: the fixture lays out a program folder,
// levels are written below it, and open runs Prepare, the constructor and Form_Load in the order
// of a real start. The exchange functions pass values through LevelReturn.
QString Exchange(const QString &name)
{
    return LevelReturn::GetLevelReturn(name);
}

void SetExchange(const QString &name, const QString &value)
{
    (void)LevelReturn::SetLevelReturn(name, value);
}

ViewerFixture::ViewerFixture()
{
    WriteTestSheet(folder.path() + QStringLiteral("previews/gfx_classic.gif"));
}

QString ViewerFixture::levelPath(const QString &name) const
{
    return folder.path() + QStringLiteral("levels/my set/") + name;
}

void ViewerFixture::writeLevel(const QString &name, const QByteArray &bytes) const
{
    folder.write(QStringLiteral("levels/my set/") + name, bytes);
}

std::unique_ptr<frmTessarine> ViewerFixture::open(const QString &levelName)
{
    // A refusal here gives null too, so a test that expects null should also look at the recorded
    // boxes.
    if (!TessarineStartup::Prepare(state, folder.path(), {levelPath(levelName)}))
        return nullptr;
    auto viewer = std::make_unique<frmTessarine>(state);
    if (!viewer->Form_Load())
        return nullptr;
    return viewer;
}

QRgb PaintedCell(const frmTessarine &viewer, int x, int y)
{
    auto *map = viewer.findChild<QWidget *>(QStringLiteral("picMap"));
    // Cell (2, 1) is grabbed from (32, 16), and its own pixel (8, 8) is read.
    return map->grab(QRect(16 * x, 16 * y, 16, 16)).toImage().pixel(8, 8);
}
