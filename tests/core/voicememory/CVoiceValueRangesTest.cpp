#include "core/voicememory/CVoiceValueRanges.h"

#include "host/device/CDeviceMemory.h"
#include "tests/host/device/DeviceFixtures.h"
#include "tests/support/ShippedSet.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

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

// Parameters of one and two bytes are answered from values converted once:
// each value of a byte and each pair of data bytes must answer as converting
// it at the check does.
TEST_F(VoiceValueRanges, TheLookUpOfEveryValueAnswersAsItsConversion)
{
    const unsigned char top[] = {0x7F, 0x7F};
    const auto both = [](short category, qint64 offset, const unsigned char* value, size_t size) {
        const bool converted = ranges().AcceptsByConversion(category, offset, value, size);
        EXPECT_EQ(ranges().Accepts(category, offset, value, size), converted)
            << "category " << category << ", offset " << offset << ", bytes " << int(value[0]) << " "
            << (size > 1 ? int(value[1]) : -1);
        return converted;
    };
    for (const int templateNumber : {0, 1, 2}) {
        const short category = categoryOf(templateNumber);
        ASSERT_GE(category, 0) << templateNumber;
        int size = 0;
        ASSERT_NE(hub->GetVoiceMem(category, 0, &size), nullptr);
        int refused = 0;
        // The answers of each two-byte range met, over a few pairs: every
        // pair is checked once for each.
        std::set<std::vector<bool>> pairRanges;
        for (qint64 offset = 0; offset < size && !HasFailure(); ++offset) {
            for (int v = 0; v < 0x100; ++v) {
                const unsigned char value = static_cast<unsigned char>(v);
                refused += both(category, offset, &value, 1) ? 0 : 1;
            }
            // A two-byte parameter lies where the top pair is refused and
            // neither of its bytes alone.
            if (offset + 1 >= size || ranges().AcceptsByConversion(category, offset, top, 2)
                || !ranges().AcceptsByConversion(category, offset, top, 1)
                || !ranges().AcceptsByConversion(category, offset + 1, top + 1, 1))
                continue;
            std::vector<bool> answers;
            for (const int high : {0, 1, 2, 7, 8, 27, 28, 63, 64, 126, 127}) {
                for (const int low : {0, 1, 63, 64, 126, 127}) {
                    const unsigned char pair[] = {static_cast<unsigned char>(high), static_cast<unsigned char>(low)};
                    answers.push_back(both(category, offset, pair, 2));
                }
            }
            const bool newRange = pairRanges.insert(answers).second;
            for (int p = 0; newRange && p < 0x80 * 0x80 && !HasFailure(); ++p) {
                const unsigned char pair[] = {static_cast<unsigned char>(p >> 7), static_cast<unsigned char>(p & 0x7F)};
                both(category, offset, pair, 2);
            }
        }
        // Most parameters refuse at least the values of 0x80 and more.
        EXPECT_GT(refused, size) << templateNumber;
        EXPECT_FALSE(pairRanges.empty()) << templateNumber;
    }
}

} // namespace
