// The font configuration, read on a thread of its own while the application starts.
#pragma once
#include <thread>

class FontWarmUp {
public:
    // Starts reading the desktop's font configuration and font caches.
    FontWarmUp();
    // Waits for it: before the first text is measured or drawn.
    ~FontWarmUp();
    void wait();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};
