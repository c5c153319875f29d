// The example programs of the macro language's help pages, for the tests that run them.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct ExamplePage {
    QString name;  // folder/word, as under "quarlind basic"
    QStringList lines;
};

// The lines of each page's {Example} part, pages sorted by name.
std::vector<ExamplePage> ExamplePages();

// Examples that start another program and drive its window: they need a desktop.
bool DrivesAWindow(const ExamplePage &page);
