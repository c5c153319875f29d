// Shared bits of the configuration-language tests: readable QString output and a counting progress
// bar. Every test file of the binary includes it, so that all of them print QString alike.
#pragma once
#include "ConfTools.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Records what a tool does with the progress bar.
class CountingProgress : public ToolProgress {
public:
    void Show(int max) override
    {
        maximum = max;
        visible = true;
        steps = 0;
    }
    void Step() override { ++steps; }
    void Hide() override { visible = false; }

    int maximum = -1, steps = 0;
    bool visible = false;
};
