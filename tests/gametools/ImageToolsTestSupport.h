// What the image tools' tests share: a host in place of the main window, pictures written as files,
// and the titles that tell which message appeared.
#pragma once
#include "ImageToolsHost.h"
#include "PcxEncoder.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TempTree.h"
#include "TestProgramFolder.h"
#include "AppGlobals.h"

#include <QImage>
#include <functional>

class FakeHost : public ImageToolsHost {
public:
    QStringList lines;
    DocumentRecord current;
    QString caption = QStringLiteral("graphicsinfo.conf");
    QString extra;
    int refreshed = 0;

    QStringList EditorLines() const override { return lines; }
    const CurrentDocument &Document() const override { return current; }
    QString CurrentTabCaption() const override { return caption; }
    QString ExtraFolder() const override { return extra; }
    void RefreshFileLists() override { ++refreshed; }
    QWidget *OwnerWindow() const override { return nullptr; }
};

// A program folder of its own, a folder for the user's files, the host, and scripted messages and
// dialogs: what every tool window's test starts from.
struct ImageToolsFixture {
    ImageToolsFixture()
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
        host.current.EmptyCaption = QStringLiteral("  Empty ");
    }

    TestProgramFolder folder;
    TempTree files;
    AppGlobals g;
    FakeHost host;
    ScriptedMessages box{1};
    ScriptedDialogs dialogs;
};

// The title of catalogue entry `number`, to tell shown messages apart.
QString TitleOf(int number);
// The titles of the messages shown so far.
QStringList ShownTitles(const ScriptedMessages &box);

// An 8-bit PCX file: index(x, y) into the palette colour(i).
QByteArray EncodedEightBitPcx(int width, int height, const std::function<int(int, int)> &index,
                       const std::function<QRgb(int)> &colour);
// The image in a FreeImage format (bits per pixel 1, 4, 8 paletted, or 24), as file bytes.
QByteArray PictureFile(const QImage &image, int format, int bitsPerPixel = 24);
// Every file below a folder with its bytes, for checking that a folder stayed as it was.
QMap<QString, QByteArray> FolderContents(const QString &folder);
