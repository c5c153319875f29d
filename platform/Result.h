// The answer of a step that can fail: whether it worked and, when not, why, in words for a message.
#pragma once
#include <QString>

struct Result {
    bool ok = true;
    QString reason;
};
