#include "core/voicememory/CVoiceValueRanges.h"

#include "host/device/CDeviceMemory.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/ShippedSet.h"

#include <gtest/gtest.h>

namespace {

struct VoiceValueRanges : ShippedHubSuite {
    static const CVoiceValueRanges& ranges() { return hub->GetValueRanges(); }

    // Where the parameter at the address lies in the category's voice images.
    static qint64 offsetOf(short category, std::initializer_list<int> address)
    {
        const QByteArray bytes = devicetest::bytes(address);
        unsigned char* position = nullptr;
        short repeatSize = 0;
        unsigned char paramSize = 0;
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.constData());
        if (!hub->GetDizMem().GetAdrsPos(category, 0, at, position, repeatSize, paramSize))
            return -1;
        return position - hub->GetVoiceMem(category, 0, nullptr);
    }

    static short categoryOf(int templateNumber)
    {
        for (short c = 0; c < hub->GetLibCateNum(); ++c)
            if (hub->GetLibCateInfo(c).templateNo == templateNumber && hub->GetLibCateInfo(c).voiceNum > 0)
                return c;
        return -1;
    }
};

// The device's own voices hold any value some setting of a link source
// allows (an effect parameter beyond its own type's range, any board), and
// the editor's initial voices are the description's defaults: all are taken.
TEST_F(VoiceValueRanges, EveryVoiceOfTheDeviceAndEveryInitialVoiceIsTaken)
{
    const CDeviceMemory device(devicetest::shippedMap());
    int checked = 0;
    for (const DeviceBank& bank : devicetest::shippedMap().banks()) {
        for (int v = 0; v < bank.voices; ++v) {
            const QByteArray voice = device.voice(bank.category, v);
            const auto* bytes = reinterpret_cast<const unsigned char*>(voice.constData());
            ASSERT_TRUE(ranges().Accepts(short(bank.category), 0, bytes, size_t(voice.size())))
                << bank.name.toStdString() << " voice " << v;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    for (short c = 0; c < hub->GetLibCateNum(); ++c) {
        int size = 0;
        const unsigned char* initial = hub->GetVoiceMem(c, 0, &size);
        if (initial) {
            EXPECT_TRUE(ranges().Accepts(c, 0, initial, size_t(size))) << c;
        }
    }
}

TEST_F(VoiceValueRanges, AValueOutsideEveryDefinitionOfItsParameterIsRefused)
{
    const short normal = categoryOf(0);
    const short plugIn = categoryOf(2);
    const struct Case {
        const char* name;
        short category;
        std::initializer_list<int> address;
        QByteArray value;
        bool taken;
    } cases[] = {
        {"a plain value at its maximum", normal, {0x40, 0x70, 0x31}, devicetest::bytes({76}), true},
        {"a plain value above it", normal, {0x40, 0x70, 0x31}, devicetest::bytes({77}), false},
        {"a plain value below its minimum", normal, {0x40, 0x70, 0x31}, devicetest::bytes({51}), false},
        {"an effect type of the list", normal, {0x40, 0x01, 0x00}, devicetest::bytes({0x01, 0x00}), true},
        {"an effect type outside the list", normal, {0x40, 0x01, 0x00}, devicetest::bytes({0x7F, 0x7F}), false},
        {"an effect parameter beyond every type", normal, {0x40, 0x01, 0x0A}, devicetest::bytes({0x7F, 0x7F}), false},
        {"a board the editor has no description of", plugIn, {0x4C, 0x20, 0x40}, devicetest::bytes({1, 2, 3}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(c.category, 0);
        const qint64 offset = offsetOf(c.category, c.address);
        ASSERT_GE(offset, 0);
        int size = 0;
        const unsigned char* initial = hub->GetVoiceMem(c.category, 0, &size);
        QByteArray voice(reinterpret_cast<const char*>(initial), size);
        voice.replace(offset, c.value.size(), c.value);
        const auto* bytes = reinterpret_cast<const unsigned char*>(voice.constData());
        EXPECT_EQ(ranges().Accepts(c.category, 0, bytes, size_t(size)), c.taken);
        // A span that ends inside the parameter leaves it to the next span.
        EXPECT_TRUE(ranges().Accepts(c.category, 0, bytes, size_t(offset + c.value.size() - 1)));
    }
}

} // namespace
