// The Tessarine program: shows the level file named on its command line.
#include "AppPaths.h"
#include "TessarineStartup.h"
#include "TestProbe.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestProbe::StartIfAsked();
    return TessarineStartup::Main(ProgramFolder(), QApplication::arguments().mid(1));
}
