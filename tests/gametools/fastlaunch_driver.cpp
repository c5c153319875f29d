// Runs one fast launch for a test that kills this process mid-run: arguments are the data folder,
// the game's executable, the document's folder and its file name.
#include "EditorBuffer.h"
#include "MiscFunctions_game.h"
#include "AppGlobals.h"

#include <QCoreApplication>
#include <QFile>

namespace {

class DriverHost : public GameHost {
public:
    EditorBuffer document, scratch;
    EditorControl *CurrentEditor() override { return &document; }
    EditorControl *ScratchEditor() override { return &scratch; }
    QString CurrentTabCaption() const override { return QStringLiteral("graphicsinfo.conf"); }
    const CurrentDocument &Document() const override { return current; }
    DocumentRecord current;
};

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    AppGlobals g;
    g.DataFolder = args[1];
    g.RndExePath = args[2];
    g.DisableSoundLaunch = 1;
    g.NagFlags.fill(1);
    DriverHost host;
    host.current.setCurrentFile(args[3], args[4]);
    QFile file(host.current.currentPath());
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    host.document.SetText(QString::fromUtf8(file.readAll()));
    host.document.SetSel({3, 0, 5, 0});
    MiscFunctions::FastLaunch(g, g, g, host, g.DisableSoundLaunch == 1, g.Random);
    return 0;
}
