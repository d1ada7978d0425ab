/*
 * Checks that endpointName gives back a source's name unchanged, with the two UTF-8 bytes C3 A4 of
 * its non-ASCII letter intact, and an empty string when there is no name.
 */
#include "platform/coremidi/EndpointName.h"

#include <gtest/gtest.h>

TEST(EndpointName, IsTheNamePropertyAsUtf8OrEmptyWithoutOne)
{
    MIDIClientRef client = 0;
    MIDIEndpointRef source = 0;
    ASSERT_EQ(MIDIClientCreate("Device", &client), noErr);
    ASSERT_EQ(MIDISourceCreate(client, "Ger\xC3\xA4t Out", &source), noErr);
    EXPECT_EQ(endpointName(source), "Ger\xC3\xA4t Out");

    // Neither a disposed endpoint nor 0 has a name.
    ASSERT_EQ(MIDIEndpointDispose(source), noErr);
    EXPECT_EQ(endpointName(source), "");
    EXPECT_EQ(endpointName(0), "");
    MIDIClientDispose(client);
}
