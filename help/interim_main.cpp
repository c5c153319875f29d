// Stand-in for the Help program until the help viewer lands: shows the start page's file name.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quarlind Help\n\nThe help viewer is not built yet."));
    label.setMargin(24);
    label.setWindowTitle(QStringLiteral("Help"));
    label.show();
    return QApplication::exec();
}
