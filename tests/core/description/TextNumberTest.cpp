/*
 * Checks TextNumber::Read() against the C library: one call must give the results of both strtol
 * and strtoul, and tell whether there was a number at all. A second test covers a piece of a
 * longer text, where reading must stop without a zero byte to end it.
 */
#include "core/description/TextNumber.h"

#include <QByteArray>

#include <cstdlib>

#include <gtest/gtest.h>

// The readers took their numbers from strtol and strtoul; every text here must
// read the same, or a description would build a different model.
TEST(TextNumberTest, ReadsAsTheCLibraryDoes)
{
    // Among them are texts without digits, signs, leading blanks, the 0x prefix and values around
    // the 32-bit and 64-bit limits. "7F" gives 7 in base 10 and 127 in base 16.
    const char* const texts[] = {"",
                                 "12",
                                 "12ab",
                                 "  -7",
                                 "\t+5",
                                 "-",
                                 "+",
                                 " ",
                                 "x1",
                                 "7F",
                                 "7f",
                                 "-7F",
                                 "0x1A",
                                 "0X1a",
                                 "0x",
                                 "0xg",
                                 " 7",
                                 "\n\v\f\r9",
                                 "FFFFFFFF",
                                 "100000000",
                                 "-80000000",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "18446744073709551615",
                                 "18446744073709551616",
                                 "FFFFFFFFFFFFFFFF",
                                 "10000000000000000",
                                 "-FFFFFFFFFFFFFFFF",
                                 "99999999999999999999999",
                                 "\xA0"
                                 "5",
                                 "z"};
    for (const char* text : texts) {
        for (const int base : {10, 16}) {
            SCOPED_TRACE(testing::Message() << "\"" << text << "\" base " << base);
            const TextNumber number = TextNumber::Read(QByteArrayView(text), base);
            char* end = nullptr;
            const long expected = std::strtol(text, &end, base);
            // strtol leaves end at the start of the text when it finds no number, which tells a
            // failed read from a real 0.
            EXPECT_EQ(number.converted, end != text);
            EXPECT_EQ(number.signedValue, expected);
            // strtoul accepts a minus sign and wraps: "  -7" gives ULONG_MAX - 6, not 0.
            EXPECT_EQ(number.unsignedValue, std::strtoul(text, nullptr, base));
        }
    }
}

// Only the given piece of the text is read, as the hex pairs need.
TEST(TextNumberTest, StopsAtTheEndOfTheView)
{
    const QByteArray text("3A0C7F");
    // Two characters give 3A; reading on to the end would give 3A0C7F.
    EXPECT_EQ(TextNumber::Read(QByteArrayView(text.constData(), 2), 16).signedValue, 0x3A);
    EXPECT_EQ(TextNumber::Read(QByteArrayView(text.constData() + 4, 1), 16).signedValue, 0x7);
    EXPECT_FALSE(TextNumber::Read(QByteArrayView(text.constData(), 0), 16).converted);
}
