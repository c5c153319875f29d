// The system's desktop behind DesktopService.
#include "DesktopService.h"

#include <QProcess>

namespace {

class Desktop : public DesktopService {
public:
    bool StartDetached(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    KeyboardLocks ReadLockKeys() override { return ReadKeyboardLocks(); }
};

}

std::shared_ptr<DesktopService> SystemDesktop()
{
    // Built on the first call, which C++ makes thread-safe; later calls return the same object, so
    // its callers share one Desktop until the program ends.
    static const auto desktop = std::make_shared<Desktop>();
    return desktop;
}
