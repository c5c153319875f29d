// The level previews' sheet drawn from the game's own artwork: work the game tools give the main
// window, as a child object that Options and the start-up find on it.
#pragma once
#include <QObject>
#include <functional>

class ClassicSheetHook : public QObject {
    Q_OBJECT

public:
    // onRequest false: at start or when the game changes, only the shipped home-made sheet is
    // replaced; true: asked for in Options, a sheet drawn before is drawn again and the outcome told.
    using Work = std::function<void(bool onRequest)>;
    ClassicSheetHook(QObject *window, Work work) : QObject(window), m_work(std::move(work))
    {
        setObjectName(QStringLiteral("ClassicSheetHook"));
    }
    void run(bool onRequest) const { m_work(onRequest); }

    // The hook given to the window, or none.
    static ClassicSheetHook *of(const QObject &window)
    {
        return window.findChild<ClassicSheetHook *>(QStringLiteral("ClassicSheetHook"), Qt::FindDirectChildrenOnly);
    }

private:
    Work m_work;
};
