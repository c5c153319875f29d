// The main window's frame.
#include "frmmain.h"

#include "MessagePictures.h"
#include "a__Variables.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

frmmain::frmmain(AppGlobals &g, QWidget *parent)
    : QMainWindow(parent), m_g(g)
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("Quarlind"));
    setWindowIcon(ProgramIcon());
    createControls();
    resize(1000, 700);
}

void frmmain::createControls()
{
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabMain"));
    tabs->setDocumentMode(true);
    setCentralWidget(tabs);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
}
