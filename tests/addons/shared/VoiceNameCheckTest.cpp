// The voice-name check that every window taking a voice name uses.
#include "addons/shared/voices/VoiceNameCheck.h"

#include <gtest/gtest.h>

// The name is changed in place and the result tells whether it is pure ASCII. The cases meet at
// the limit: U+007F passes and U+0080 does not.
TEST(VoiceNameCheck, ReplacesYenSignsAndAcceptsOnlyAscii)
{
    const struct {
        QString name;
        QString after;
        bool acceptable;
    } cases[] = {
        {QString(), QString(), true},
        {QStringLiteral("Grand 1"), QStringLiteral("Grand 1"), true},
        {QStringLiteral("\u00A5A\u00A5\u00A5"), QStringLiteral("\\A\\\\"), true},
        {QStringLiteral("Caf\u00E9\u00A5"), QStringLiteral("Caf\u00E9\\"), false},
        {QStringLiteral("\u007F"), QStringLiteral("\u007F"), true},
        {QStringLiteral("\u0080"), QStringLiteral("\u0080"), false},
        {QStringLiteral("\u3042"), QStringLiteral("\u3042"), false},
    };
    for (const auto& c : cases) {
        // A copy, because the check writes to its argument. Even a refused name comes back with
        // its yen signs replaced.
        QString name = c.name;
        EXPECT_EQ(checkVoiceNameAscii(name), c.acceptable) << c.name.toStdString();
        EXPECT_EQ(name, c.after) << c.name.toStdString();
    }
}
