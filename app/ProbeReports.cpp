// The main window's reports for the test probe.
#include "ProbeReports.h"

#include "ConfLiveCheck.h"
#include "GameKeysSource.h"
#include "QsciEditor.h"
#include "TestProbe.h"
#include "frmmain.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The checker's underlines of an editor as [line, column, length].
QJsonArray underlines(QsciEditor &editor)
{
    QJsonArray found;
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Walks from one run to the next, whether underlined or not. In a text of 20 bytes with bytes
    // 5 to 7 underlined the runs start at 0, 5 and 8; only the second has a value, and it is
    // reported with length 3.
    for (long at = 0; at < length;) {
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_INDICATOREND, ConfLiveCheck::Indicator, at);
        // An end that doesn't move forward would keep the loop at the same place for ever.
        if (end <= at)
            break;
        if (editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, ConfLiveCheck::Indicator, at) != 0) {
            int line = 0, column = 0;
            editor.lineIndexFromPosition(int(at), &line, &column);
            // The length is a difference of Scintilla positions, which are bytes, while the column
            // counts characters: an underlined "é" in UTF-8 has length 2.
            found.append(QJsonArray{line, column, int(end - at)});
        }
        at = end;
    }
    return found;
}

}

void AddProbeReports(frmmain &window)
{
    TestProbe::AddReport(QStringLiteral("documents"), [&window]() -> QJsonValue {
        const DocumentTable &documents = window.documents();
        QJsonArray tabs;
        for (int tab = 0; tab < TabCount; ++tab) {
            // Unused tabs are left out, so a place in the array is no tab number: with tabs 0 and
            // 2 in use the second entry carries tab 2.
            if (!documents.inUse(tab))
                continue;
            tabs.append(QJsonObject{{QStringLiteral("tab"), tab},
                                    {QStringLiteral("caption"), documents.caption(tab)},
                                    {QStringLiteral("file"), documents.row(tab).FileName},
                                    {QStringLiteral("mode"), int(documents.row(tab).Mode)},
                                    {QStringLiteral("modified"), documents.isModified(tab)},
                                    {QStringLiteral("text"), window.txt(tab)->text()},
                                    {QStringLiteral("underlines"), underlines(*window.txt(tab))}});
        }
        return QJsonObject{{QStringLiteral("current"), documents.currentTab()}, {QStringLiteral("tabs"), tabs}};
    });
    TestProbe::AddReport(QStringLiteral("gameKeys"), [&window]() -> QJsonValue {
        const auto *keys = window.findChild<GameKeysSource *>(QStringLiteral("gameKeys"));
        // Answers a plain string instead of an object when InstallConfToolsCommands has not yet
        // made the source.
        if (!keys)
            return QStringLiteral("none");
        // Indexed by the number of the origin, so the names must follow the order of its
        // enumerators, and a new one needs its name here.
        static const char *const origins[] = {"none", "list", "game"};
        return QJsonObject{{QStringLiteral("origin"), QLatin1String(origins[int(keys->CurrentOrigin())])},
                           {QStringLiteral("taking"), keys->Taking()}};
    });
}
