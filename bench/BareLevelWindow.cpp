// The bare program beside which bench/tessarine-first-paint times Tessarine: a window that shows the
// level as the game must, through the bare baseline and no more. The pictures after the sheet are
// decoded too and not drawn, as the game decodes its whole artwork set before it shows a level.
// Usage: bare_level_view LEVEL SHEET [PICTURE...]
#include "BareLevelView.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class LevelWindow : public QWidget {
public:
    LevelWindow(BareLevelView::Map map, QImage sheet) : m_map(std::move(map)), m_sheet(std::move(sheet))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(BareLevelView::Frame);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        BareLevelView::Draw(painter, m_sheet, m_map, size());
    }

private:
    BareLevelView::Map m_map;
    QImage m_sheet;
};

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bare_level_view LEVEL SHEET [PICTURE...]\n");
        return 2;
    }
    BareLevelView::Map map;
    if (!BareLevelView::ReadLevel(QString::fromLocal8Bit(argv[1]), map)) {
        std::fprintf(stderr, "%s is no level of the game's chunk container\n", argv[1]);
        return 1;
    }
    const QImage sheet = BareLevelView::LoadSheet(QString::fromLocal8Bit(argv[2]));
    if (sheet.isNull()) {
        std::fprintf(stderr, "cannot read the sheet %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i)
        if (QImage(QString::fromLocal8Bit(argv[i])).isNull()) {
            std::fprintf(stderr, "cannot read the picture %s\n", argv[i]);
            return 1;
        }
    LevelWindow window(std::move(map), sheet);
    window.show();
    return QApplication::exec();
}
