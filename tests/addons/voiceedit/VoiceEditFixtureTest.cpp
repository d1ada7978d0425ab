// The fixture that gives the fake the voice edit form's parameters: every
// resolvable address is there, with the device's ranges and texts.
#include "tests/support/VoiceEditFixture.h"
#include "tests/support/FakeMemAPI.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the shape that the other tests rely on: a real range, a start value within it, and a text
// for each value.
TEST(VoiceEditFixture, EveryResolvableAddressHasARangeAndItsTexts)
{
    const QList<VoiceEditFixture::Parameter>& parameters = VoiceEditFixture::parameters();
    EXPECT_EQ(parameters.size(), 135);
    for (const VoiceEditFixture::Parameter& p : parameters) {
        SCOPED_TRACE(p.address.toStdString());
        EXPECT_LT(p.min, p.max);
        EXPECT_GE(p.value, p.min);
        EXPECT_LE(p.value, p.max);
        // Both ends of the range count, so a range of 0 to 127 needs 128 texts. This makes value -
        // min a valid index for every value in the range.
        EXPECT_EQ(p.texts.size(), p.max - p.min + 1);
    }
}

TEST(VoiceEditFixture, TextsAreTheDevicesWhereTheDescriptionHasThem)
{
    struct Case {
        const char* address;
        int value;
        const char* text;
    };
    // The numbers are parameter values, not places in the text list. The tempo text for 300 is
    // therefore sought at 300 - min.
    const Case cases[] = {
        {"00kNormalCommonExtra/kNrmComPan", 1, "L63"},
        {"00kNormalCommonExtra/kNrmComPan", 64, "C"},
        {"00kNormalCommonExtra/kNrmComEQLowGain", 52, "-12dB"},
        {"02kNormalElement/kNrmElmInsEffSwitch", 0, "Thru"},
        {"02kNormalElement/kNrmElmInsEffSwitch", 1, "Ins A"},
        {"02kNormalElement/kNrmElmInsEffSwitch", 2, "Ins B"},
        {"00kPluginNative/kPlgNtvPluginBoardType", 0, "----------"},
        {"00kPluginNative/kPlgNtvPluginBoardType", 7, "XQR715-YN"},
        {"00kDrumCommonExtra/kDrmComARPTempo", 300, "300bpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const VoiceEditFixture::Parameter* p = VoiceEditFixture::find(QString::fromLatin1(c.address));
        // The pointer and both bounds are asserted before the text is read, because at() needs an
        // index within the list.
        ASSERT_NE(p, nullptr);
        ASSERT_GE(c.value, p->min);
        ASSERT_LE(c.value, p->max);
        EXPECT_EQ(p->texts.at(c.value - p->min), QString::fromLatin1(c.text));
    }
    // An address that the fixture does not hold gives a null pointer, so callers have to test the
    // result before they use it.
    EXPECT_EQ(VoiceEditFixture::find("00kNormalCommonExtra/kNrmComVoiceSubCategory"), nullptr);
}

// The fake parses the form's addresses to the fixture's parameters; the
// element digits 01 of the sends are a channel of their own there.
TEST(VoiceEditFixture, TheFakeAnswersEveryParameterByItsAddress)
{
    // The fake is given up through Release() and not through delete. As the deleter of the
    // unique_ptr it also runs when an ASSERT leaves the test early.
    const auto release = [](FakeMemAPI* api) { api->Release(); };
    const std::unique_ptr<FakeMemAPI, decltype(release)> api(new FakeMemAPI, release);
    VoiceEditFixture::addTo(*api);
    for (const VoiceEditFixture::Parameter& p : VoiceEditFixture::parameters()) {
        SCOPED_TRACE(p.address.toStdString());
        IMemAPI::TCompleteAddress parsed{};
        ASSERT_EQ(api->MAPI_parse(parsed, &p.address), S_OK);
        // The parsed entries come as an array that the caller frees. It is taken over before the
        // next ASSERT, which could otherwise return and leak it.
        const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
        ASSERT_EQ(parsed.count, 1);
        const IMemAPI::TSingleAddress& a = entries[0];
        EXPECT_EQ(a.channel, p.channel);
        // Starts as a failure, so that S_OK below can only have been set by the call.
        HRESULT err = E_FAIL;
        EXPECT_EQ(api->MAPI_getIndParam(a.element, a.param, a.channel, false, &err), p.value);
        EXPECT_EQ(err, S_OK);
        EXPECT_EQ(api->MAPI_getIndParamMax(a.element, a.param, a.channel, &err), p.max);
        QString shown;
        // Asks for the text of the maximum, which has to be the last one in the list, since max -
        // min is the last index.
        api->MAPI_getDisplayStringForValue(a.channel, 0, &shown, nullptr, p.max, 0, a.element, a.param);
        EXPECT_EQ(shown, p.texts.last());
    }
    EXPECT_EQ(VoiceEditFixture::find("01kNormalCommon/kNrmComReverbSend")->channel, 1);
}

} // namespace
