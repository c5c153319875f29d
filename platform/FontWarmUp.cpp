// The first text a window measures makes the font library read its configuration (some fifty XML
// files) and its caches: ten to twenty milliseconds of the start, all on the main thread. Read
// here on a thread of its own, they overlap the connection to the display; Qt then finds the
// library ready. A caller meanwhile would read it all a second time: wait() comes first.
#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
