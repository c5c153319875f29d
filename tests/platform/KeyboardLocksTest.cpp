// The lock keys: known from an X server, unknown where there is none.
#include "KeyboardLocks.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(KeyboardLocks, AreKnownOnlyFromAnXServer)
{
    const KeyboardLocks locks = ReadKeyboardLocks();
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_EQ(locks.CapsLock.has_value(), x11);
    EXPECT_EQ(locks.NumLock.has_value(), x11);
}

}
