// The desktop under the main window, as a service the window is given: programs started without
// waiting, and the lock keys. The program gives the system's; tests give a double the same way.
#pragma once
#include "KeyboardLocks.h"

#include <QString>
#include <QStringList>
#include <memory>

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // False when the program could not be started.
    virtual bool StartDetached(const QString &program, const QStringList &arguments) = 0;
    virtual KeyboardLocks ReadLockKeys() = 0;
};

// The system's own desktop.
std::shared_ptr<DesktopService> SystemDesktop();
