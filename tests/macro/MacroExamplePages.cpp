/*
 * Walks the help source tree for text pages and collects the lines between a page's {Example} tag
 * and its next tag. Pages that can't be opened are left out.
 */
#include "MacroExamplePages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

std::vector<ExamplePage> ExamplePages()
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
            // A line that starts with a brace sets the flag afresh: exactly {Example} opens the
            // part, and any other tag closes it.
            if (line.startsWith(u'{'))
                inExample = line == u"{Example}";
            else if (inExample && !line.isEmpty())
                page.lines << line;
        }
        pages.push_back(page);
    }
    // QDirIterator promises no order, so sorting keeps runs alike.
    std::sort(pages.begin(), pages.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    return pages;
}

bool DrivesAWindow(const ExamplePage &page)
{
    return std::any_of(page.lines.begin(), page.lines.end(),
                       [](const QString &line) { return line.startsWith(QStringLiteral("execute ")); });
}
