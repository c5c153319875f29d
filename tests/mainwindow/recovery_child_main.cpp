// A Quarlind window in a process of its own for the tests that kill it: it opens a document, types
// into it, and says "written" once the recovery file is on disk; then it waits to be killed.
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "RecoveryStore.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <cstdio>

// Arguments: the program folder (ending in "/"), the document, the text to type at its end.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4)
        return 2;
    AppGlobals &g = TheAppGlobals();
    g.AppFolder = args[1];
    g.DataFolder = args[1] + QStringLiteral("data/");
    g.MacroFolder = args[1] + QStringLiteral("Macros/");
    g.StartupPending = true;
    FillModeNames(g);
    FillConfNames(g, g);
    frmmain window(g);
    window.EnableRecovery(RecoveryFolder(), {20, 100});
    window.Form_Activate();
    if (!Files::LoadFile(window.documents(), window, args[2], false))
        return 3;
    window.show();
    QsciEditor *editor = window.currentEditor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, args[3]);
    const QString recovery = window.recovery()->writer().fileFor(0);
    while (!QFile::exists(recovery))
        QTest::qWait(10);
    std::puts("written");
    std::fflush(stdout);
    return QApplication::exec();
}
