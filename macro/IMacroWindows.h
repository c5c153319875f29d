// The window system as the macro language sees it: the windows that aliases name, by handle.
#pragma once
#include <QRect>
#include <QString>

class IMacroWindows {
public:
    virtual ~IMacroWindows() = default;
    virtual bool isWindow(quint64 handle) const = 0;
    virtual bool isVisible(quint64 handle) const = 0;
    // Left, top, width and height in pixels as the window stands.
    virtual QRect geometry(quint64 handle) const = 0;
    virtual QString title(quint64 handle) const = 0;
};

// Until a desktop side exists every handle names a window that is gone.
class GoneWindows : public IMacroWindows {
public:
    bool isWindow(quint64) const override { return false; }
    bool isVisible(quint64) const override { return false; }
    QRect geometry(quint64) const override { return {}; }
    QString title(quint64) const override { return {}; }
};
