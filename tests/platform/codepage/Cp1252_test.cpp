/*
 * Checks conversion between single-byte text and QString in both directions, including characters
 * the code page cannot hold.
 */
#include "platform/codepage/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    // Starts at 1, so a NUL byte is not covered.
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(cp1252::from_qstring(cp1252::to_qstring(all)), all);
}

TEST(Cp1252, CodePagePointsAndUnmappableCharacters) {
    EXPECT_EQ(cp1252::to_qstring("\x80\x99\xE9"), QString::fromUtf8("\u20AC\u2122\u00E9"));
    EXPECT_EQ(cp1252::from_qstring(QString::fromUtf8("\u2013\u0100\u4E2D")), "\x96??");
}

} // namespace
