// The Help program: shows the pages of Help.zip beside it, opened at the topic of its command line.
#include "AppPaths.h"
#include "HelpStartup.h"
#include "TestProbe.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestProbe::StartIfAsked();
    return HelpStartup::Main(ProgramFolder(), QApplication::arguments().mid(1));
}
