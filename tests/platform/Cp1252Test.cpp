// Windows-1252 round trips of every byte.
#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    bool lossless = false;
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, MapsTheHighRangeAndMarksLostCharacters)
{
    EXPECT_EQ(Cp1252::decode("\x80\x9F\xE9"), QString::fromUtf8("\u20AC\u0178\u00E9"));
    bool lossless = true;
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("a\u4E2Db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
}
