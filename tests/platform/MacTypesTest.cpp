/*
 * Makes sure one noErr constant works with both result types, the 16-bit OSErr and the 32-bit
 * OSStatus, when both platform headers are included together.
 */
#include "platform/carbon/Carbon.h"
#include "platform/coremidi/CoreMIDI.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(sizeof(OSErr) == 2 && std::is_signed_v<OSErr>);
static_assert(sizeof(OSStatus) == 4 && std::is_signed_v<OSStatus>);

// The component includes both headers; each answers in its own result type.
TEST(MacTypesTest, NoErrComparesWithEveryResultType)
{
    SInt32 version = 0;
    const OSErr carbonResult = Gestalt(gestaltSystemVersion, &version);
    EXPECT_EQ(carbonResult, noErr);
    // The cast narrows the code to 16 bits, where it must still differ from noErr.
    EXPECT_NE(OSErr(paramErr), noErr);

    MIDIClientRef client = 0;
    const OSStatus midiResult = MIDIClientCreate("MacTypesTest", &client);
    EXPECT_EQ(midiResult, noErr);
    EXPECT_EQ(MIDIClientDispose(client), noErr);
    EXPECT_NE(OSStatus(kMIDIInvalidClient), noErr);
}
