// Work that another part of the program gives the main window later, such as the element picker, the
// macro language or the game tools.
#pragma once
#include <functional>
#include <utility>

// Called like a std::function. Giving it a value, or taking it away, tells its owner, so the menu
// entries and buttons that run it are enabled exactly while it is given.
template <class Signature> class CommandHook;

template <class R, class... Args> class CommandHook<R(Args...)> {
public:
    explicit CommandHook(std::function<void()> changed) : m_changed(std::move(changed)) {}
    CommandHook(const CommandHook &) = delete;
    CommandHook &operator=(const CommandHook &) = delete;

    template <class F> CommandHook &operator=(F &&work)
    {
        m_work = std::forward<F>(work);
        m_changed();
        return *this;
    }
    explicit operator bool() const { return bool(m_work); }
    R operator()(Args... args) const { return m_work(std::forward<Args>(args)...); }

private:
    std::function<R(Args...)> m_work;
    std::function<void()> m_changed;
};
