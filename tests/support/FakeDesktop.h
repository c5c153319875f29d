// A desktop for tests: records the programs started and answers the lock keys it is given.
#pragma once
#include "DesktopService.h"

#include <utility>
#include <vector>

class FakeDesktop : public DesktopService {
public:
    bool StartDetached(const QString &program, const QStringList &arguments) override
    {
        started.emplace_back(program, arguments);
        return true;
    }
    KeyboardLocks ReadLockKeys() override { return locks; }

    std::vector<std::pair<QString, QStringList>> started;
    KeyboardLocks locks;
};
