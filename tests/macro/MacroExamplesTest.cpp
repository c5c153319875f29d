// The example programs of the macro language's help pages: each one whose words are all built runs
// as a package without an error; the others are named as skipped.
#include "FakeMacroHost.h"
#include "ScriptedDialogs.h"
#include "ZipFixture.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct ExamplePage {
    QString name;
    QStringList lines;
};

// The lines of each page's {Example} part.
std::vector<ExamplePage> examplePages()
{
    std::vector<ExamplePage> pages;
    QDirIterator it(QStringLiteral(QUARLIND_SOURCE_DIR "/help/pages/quarlind basic"), {QStringLiteral("*.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ExamplePage page{it.fileInfo().dir().dirName() + u'/' + it.fileInfo().baseName(), {}};
        bool inExample = false;
        for (const QString &line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(u'{'))
                inExample = line == u"{Example}";
            else if (inExample && !line.isEmpty())
                page.lines << line;
        }
        pages.push_back(page);
    }
    std::sort(pages.begin(), pages.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    return pages;
}

TEST(MacroExamples, EveryExampleWhoseWordsAreBuiltRunsWithoutAnError)
{
    const std::vector<ExamplePage> pages = examplePages();
    ASSERT_EQ(pages.size(), 340u);
    const Macro::MacroCommandTable &built = Macro::StandardCommands();
    QStringList skipped, ran;
    for (const ExamplePage &page : pages) {
        ASSERT_FALSE(page.lines.isEmpty()) << page.name.toStdString() << " has no example";
        // The lines between group and endgroup are the group's items, not words.
        bool inGroup = false, runnable = true;
        for (const QString &line : page.lines) {
            const QString word = line.section(u' ', 0, 0).toLower();
            if (!inGroup || word == u"endgroup")
                runnable = runnable && built.find(word) != nullptr;
            inGroup = (inGroup || word == u"group") && word != u"endgroup";
        }
        if (!runnable) {
            skipped << page.name;
            continue;
        }
        MacroRig rig;
        ScriptedDialogs dialogs;  // every dialog answers as cancelled
        rig.commands = built;
        const QString package = rig.work.filePath(QStringLiteral("example.qlb"));
        ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("basic.txt"), page.lines.join(QStringLiteral("\r\n")).toLatin1()}}));
        ASSERT_TRUE(rig.run(package));
        EXPECT_EQ(rig.session.run.MacroError.toStdString(), "") << page.name.toStdString();
        EXPECT_TRUE(rig.host.messages.empty()) << page.name.toStdString();
        ran << page.name;
    }
    EXPECT_FALSE(ran.isEmpty());
    std::cout << "ran " << ran.size() << " examples; skipped, as their words are not built yet: "
              << skipped.join(u' ').toStdString() << "\n";
}

}
