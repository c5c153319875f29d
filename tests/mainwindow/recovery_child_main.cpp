// A Quarlind window in a process of its own for the tests that kill it: it opens a document, types
// into it, and says "written" once the recovery file is on disk; then it waits to be killed, or with
// "keep-typing" types the letters a to z over and over, its recovery writing all the while.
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

// Arguments: the program folder (ending in "/"), the document, the text to type at its end, and
// optionally "keep-typing".
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4 && args.size() != 5)
        return 2;
    const bool keepTyping = args.size() == 5 && args[4] == QLatin1String("keep-typing");
    AppGlobals &g = TheAppGlobals();
    g.AppFolder = args[1];
    g.DataFolder = args[1] + QStringLiteral("data/");
    g.MacroFolder = args[1] + QStringLiteral("Macros/");
    g.StartupPending = true;
    FillModeNames(g);
    FillConfNames(g, g);
    frmmain window(g);
    // Typing that goes on is written every few keys: journal records and new bases follow each other.
    window.EnableRecovery(RecoveryFolder(), keepTyping ? RecoveryTiming{5, 30, 40} : RecoveryTiming{20, 100});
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
    for (int i = 0; keepTyping; ++i) {
        QTest::keyClick(editor, char('a' + i % 26));
        QTest::qWait(2);
    }
    return QApplication::exec();
}
