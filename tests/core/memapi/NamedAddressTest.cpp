/*
 * Checks how the text address of a control is parsed and bound to an element, parameter and
 * channel. Most tests put a probe in a window and assign the window to a channel, then read the
 * result from the probe; others call the parser or the symbol translation directly. One interface
 * serves the whole suite, while each window is local to its test, so the probes disconnect before
 * the interface is released.
 */
#include "core/memapi/TalvoIMemAPI.h"

#include "tests/core/memapi/MemApiFixtures.h"

#include <QString>

namespace {

// The last three fields are compared only when connects is true; refused rows hold zeros there.
struct BindCase {
    const char* address;
    int channel;
    bool connects;
    int element;
    int param;
    int boundChannel;
};

// Gives furtherCount + 1 entries joined by semicolons, so 15 further ones make sixteen.
QString repeated(const char* first, const char* further, int furtherCount)
{
    QString text = QString::fromLatin1(first);
    for (int i = 0; i < furtherCount; ++i)
        text += QLatin1Char(';') + QString::fromLatin1(further);
    return text;
}

// An entry opens with two hex digits for the channel: FE takes the assigned one, FD the next (5
// gives 6), and a common block's own byte replaces either kind of number. A further entry puts its
// channel count before them. The first entry covers 73 channels, so 04 after it spans 73 to 76,
// and channel 75 binds as 75 - 73 = 2. With "@" the channel moves the parameter instead: 0x08 + 3
// = 0x0B, on channel 0.
const BindCase kBindCases[] = {
    {"00kNormalCommonReverb/kNrmRevType", 40, true, 0x40, 0, 0x01},
    {"FEkNormalElementEQ/kNrmElmEQ1Freq", 2, true, 0x44, 0x02, 2},
    {"FEkNormalElementEQ/kNrmElmEQ1Freq", 0, true, 0x44, 0x02, 0},
    {"FEkDrumKey/kDrmKeyAssign", 5, true, 0x47, 0, 5},
    {"FDkDrumKey/kDrmKeyAssign", 5, true, 0x47, 0, 6},
    {"FEkDrumKey", 5, true, 0x47, 0, 5},
    {"fekDrumKey/", 5, true, 0x47, 0, 5},
    {"01kNormalCommon/kNrmComReverbSend", 9, true, 0x40, 0x0B, 0x00},
    {"00kNormalElement/@kNrmElmPan", 3, true, 0x41, 0x0B, 0},
    // "@" covers the entry's channels only, "#" every channel.
    {"00kNormalElement/@kNrmElmPan", 100, false, 0, 0, 0},
    {"00kNormalElement/#kNrmElmPan", 100, true, 0x41, 0x08 + 100, 0},
    {"FEkNormalElement/kNrmElmPan;04FEkDrumKey/kDrmKeyAssign", 75, true, 0x47, 0, 2},
    // A common block carries its middle byte: the first entry is fixed and matches every channel.
    {"FEkNormalCommon/kNrmComVolume;04FEkDrumKey/kDrmKeyAssign", 75, true, 0x40, 0x01, 0},
    {"FEkNormalElement/kNrmElmPan;01FEkDrumKey", 72, true, 0x41, 0x08, 72},
    // Unresolved entries never match, but their channels still count.
    {"FEkNormalElement/kNrmElmPan;04FEkNoBlock;01FEkDrumKey", 77, true, 0x47, 0, 0},
    {"FEkNormalElement/kNrmElmPan;04FEkNoBlock;01FEkDrumKey", 75, false, 0, 0, 0},
    {"0", 0, false, 0, 0, 0},
    {"ZZkNormalCommon/kNrmComVolume", 0, false, 0, 0, 0},
    {"00kNormalCommon/kNrmComvolume", 0, false, 0, 0, 0},
    {"FEkNormalElement/kNrmElmPan;0", 73, false, 0, 0, 0},
    {"FEkNormalElement/kNrmElmPan;G1FEkDrumKey", 73, false, 0, 0, 0},
    {"FEkNormalElement/kNrmElmPan;01", 73, false, 0, 0, 0},
};

class NamedAddress : public MemApiTest {
protected:
    static void SetUpTestSuite()
    {
        // Test mode goes on before the interface is built and off after it is released, so its
        // preset store stays in the test folders throughout.
        MemApiTest::SetUpTestSuite();
        api = new MemApi;
    }
    static void TearDownTestSuite()
    {
        delete api;
        api = nullptr;
        MemApiTest::TearDownTestSuite();
    }

    // Binds one probe in a window; the probe belongs to the window.
    static Probe* bind(QWidget& window, const QString& address, int channel)
    {
        auto* probe = new Probe(&window, address);
        (*api)->MAPI_assignServer(&window, channel);
        return probe;
    }

    // Shared by the suite: a test that changes the interface for good needs one of its own, as the
    // closing-down test has.
    static inline MemApi* api = nullptr;
};

TEST_F(NamedAddress, BindsEachEntryToItsChannels)
{
    for (const BindCase& c : kBindCases) {
        SCOPED_TRACE(std::string(c.address) + " @" + std::to_string(c.channel));
        QWidget window;
        Probe* probe = bind(window, QString::fromLatin1(c.address), c.channel);
        EXPECT_EQ(probe->m_connected != 0, c.connects);
        // Qt reports a child of an unshown window as hidden only after an explicit hide, so this
        // works although no window is shown.
        EXPECT_EQ(probe->isHidden(), !c.connects);
        // A refused binding refreshes the control once as well.
        EXPECT_EQ(probe->refreshes, 1);
        if (!c.connects)
            continue;
        EXPECT_EQ(probe->element, c.element);
        EXPECT_EQ(probe->param, c.param);
        EXPECT_EQ(probe->channel, c.boundChannel);
    }
}

TEST_F(NamedAddress, ParsesAtMostSixteenEntries)
{
    QWidget window;
    Probe* sixteen = bind(window, repeated("FEkNormalCommon", "01FEkDrumKey", 15), 87);
    EXPECT_TRUE(sixteen->m_connected);
    // The count proves that the last entry was kept; the connection does not, because the common
    // block in front matches every channel.
    EXPECT_EQ(sixteen->m_completeAddress.count, 16);

    QWidget other;
    Probe* seventeen = bind(other, repeated("00kNormalCommon", "01FEkDrumKey", 16), 0);
    // One entry too many voids the whole address, even the valid first entry that channel 0 would
    // match.
    EXPECT_FALSE(seventeen->m_connected);
    EXPECT_EQ(seventeen->m_completeAddress.count, 0);
    EXPECT_TRUE(seventeen->isHidden());
}

TEST_F(NamedAddress, ParsesTheFirstEntryWithTheChannelCount)
{
    const QString text = QStringLiteral("00kNormalCommonReverb/kNrmRevType;04FEkNormalElement/#kNrmElmPan");
    IMemAPI::TCompleteAddress parsed{};
    EXPECT_EQ((*api)->MAPI_parse(parsed, &text), S_OK);
    ASSERT_EQ(parsed.count, 2);
    const IMemAPI::TSingleAddress& first = parsed.addresses[0];
    EXPECT_EQ(first.element, 0x40);
    EXPECT_EQ(first.channel, 0x01);
    EXPECT_EQ(first.param, 0);
    EXPECT_EQ(first.channelBase, 0);
    EXPECT_EQ(first.channelCount, 73);
    // A further entry keeps its mode out of the parameter and starts where the first ends.
    const IMemAPI::TSingleAddress& second = parsed.addresses[1];
    EXPECT_EQ(second.element, 0x41);
    // FE read as a signed byte; the parser keeps it and the assigned channel replaces it on
    // binding.
    EXPECT_EQ(second.channel, -2);
    EXPECT_EQ(second.param, 0x08);
    EXPECT_EQ(second.channelBase, 73);
    EXPECT_EQ(second.channelCount, 4);
    // The parser allocates the array and the caller frees it.
    delete[] parsed.addresses;
}

TEST_F(NamedAddress, BindingInstallsTheDocumentOnceAndLeavesSignalsFlowing)
{
    QWidget window;
    Probe* probe = bind(window, QStringLiteral("00kNormalCommon/kNrmComVolume"), 0);
    (*api)->MAPI_assignServer(&window, 1);
    EXPECT_TRUE(probe->m_filterInstalled);
    EXPECT_FALSE(probe->signalsBlocked());
    EXPECT_FALSE((*api)->MAPI_qself()->signalsBlocked());
    // One refresh for each of the two assignments.
    EXPECT_EQ(probe->refreshes, 2);
    EXPECT_EQ((*api)->MAPI_assignServerChannel(probe, -1), E_FAIL);
}

TEST_F(NamedAddress, ClosingDownRefusesNewBindings)
{
    MemApi closing;
    closing->MAPI_closingDown(true);
    QWidget window;
    auto* probe = new Probe(&window, QStringLiteral("00kNormalCommon/kNrmComVolume"));
    EXPECT_EQ(closing->MAPI_assignServer(&window, 0), S_OK);
    EXPECT_FALSE(probe->m_connected);
    // An unresolved address still gives one refresh; closing down gives none.
    EXPECT_EQ(probe->refreshes, 0);
}

TEST_F(NamedAddress, TranslatesSymbolicNamesOnlyForAnUnsetElement)
{
    QByteArray name("kNormalCommonReverb/kNrmRevType");
    IMemAPI::TSymbolQuery query{name.constData(), -1, 7};
    // E_FAIL comes back even though the name was translated, so callers must look at the query.
    // The element packs block 0x40 and channel 0x01 as 0x4001.
    EXPECT_EQ((*api)->MAPI_translateSymbolicNames(&query), E_FAIL);
    EXPECT_EQ(query.element, 0x4001);
    EXPECT_EQ(query.param, 0);

    IMemAPI::TSymbolQuery set{name.constData(), 0, 7};
    EXPECT_EQ((*api)->MAPI_translateSymbolicNames(&set), S_OK);
    EXPECT_EQ(set.element, 0);
    EXPECT_EQ(set.param, 7);

    QByteArray unknown("kNoBlock/kNrmRevType");
    IMemAPI::TSymbolQuery missing{unknown.constData(), -1, 7};
    EXPECT_EQ((*api)->MAPI_translateSymbolicNames(&missing), E_FAIL);
    // An unknown name zeroes both fields, so the -1 that asked for translation is lost.
    EXPECT_EQ(missing.element, 0);
    EXPECT_EQ(missing.param, 0);
}

} // namespace
