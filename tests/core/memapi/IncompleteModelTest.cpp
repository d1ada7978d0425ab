/*
 * Checks what a memory interface answers when its description cannot be built and it holds no
 * model. The fixture builds one from the broken folder, and the tests reach it through its
 * document, a table of operations and a control bound by a named address. The table's calls write
 * into shared local variables and could reach the recording port, so the checks after the loop
 * depend on those calls having run.
 */
#include "core/memapi/TalvoIMemAPI.h"

#include "core/memapi/TalvoIMemAPIQObject.h"
#include "tests/core/memapi/MemApiFixtures.h"
#include "tests/support/BrokenDescription.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"

#include <functional>

namespace {

// A description that fails to build: every operation answers its no-model
// value and changes nothing.
struct IncompleteModel : MemApiTest {
    IncompleteModel() : api(kBrokenDescriptionFolder) {}

    MemApi api;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
};

TEST_F(IncompleteModel, IsBuiltWithoutAModelButWithItsDocument)
{
    // The interface itself exists, so a caller has to test memory() for null and not the interface
    // pointer.
    EXPECT_EQ(api->memory(), nullptr);
    EXPECT_NE(api->MAPI_qself(), nullptr);
    EXPECT_EQ(api->qself(), api->MAPI_qself());
}

TEST_F(IncompleteModel, EveryOperationAnswersItsNoModelValue)
{
    // The same nine bytes that a volume change to 90 (0x5A) sends on a built model, so their form
    // is no reason for the refusals below.
    const char sysex[] = {char(0xF0), 0x7D, 0x10, 0x4B, 0x40, 0x00, 0x01, 0x5A, char(0xF7)};
    QString text = QStringLiteral("untouched");
    bool visible = false;
    bool enabled = false;
    // The outputs start at values that cannot pass for an answer: 7 and a non-null pointer must
    // come back as 0 and null.
    unsigned int blockFlags = 7;
    unsigned char* paramFlags = reinterpret_cast<unsigned char*>(&blockFlags);
    unsigned char address[3] = {9, 9, 9};
    QByteArray name("kNormalCommonReverb/kNrmRevType");
    // On a built model an element of -1 is overwritten even for an unknown name; here -1 and 5
    // must survive.
    IMemAPI::TSymbolQuery query{name.constData(), -1, 5};
    // Results are widened to int64_t so that counts, HRESULTs and null tests share one column. The
    // rows run in order, so the port and MIDI calls fail even after a client has tried to
    // associate.
    const struct {
        const char* operation;
        std::function<int64_t()> call;
        int64_t answer;
    } rows[] = {
        {"getNumElements", [&] { return int64_t(api->MAPI_getNumElements(nullptr)); }, 0},
        {"getNumParams", [&] { return int64_t(api->MAPI_getNumParams(0x40, nullptr)); }, 0},
        {"getNumChannels", [&] { return int64_t(api->MAPI_getNumChannels(0x40, nullptr)); }, 0},
        {"getIndParam", [&] { return int64_t(api->MAPI_getIndParam(0x40, 1, 0, false, nullptr)); }, 0},
        {"getIndParamMin", [&] { return int64_t(api->MAPI_getIndParamMin(0x40, 1, 0, nullptr)); }, 0},
        {"getIndParamMax", [&] { return int64_t(api->MAPI_getIndParamMax(0x40, 1, 0, nullptr)); }, 0},
        {"setIndParam", [&] { return int64_t(api->MAPI_setIndParam(0x40, 1, 0, 90, 0, IMemAPI::kUserEdit)); }, E_FAIL},
        {"getIndParamDirty",
         [&] { return int64_t(api->MAPI_getIndParamDirty(0x40, 1, 0, 0xFFFFFFFF, false)); },
         E_FAIL},
        {"getDisplayStringForValue",
         [&] { return int64_t(api->MAPI_getDisplayStringForValue(0, 0, &text, nullptr, 5, 0, 0x40, 1)); },
         E_FAIL},
        {"getIndParamEditState",
         [&] { return int64_t(api->MAPI_getIndParamEditState(0x40, 1, 0, visible, enabled)); },
         E_FAIL},
        {"getBlkAndParamDirtyFlag",
         [&] { return int64_t(api->MAPI_getBlkAndParamDirtyFlag(0, blockFlags, paramFlags)); },
         0},
        {"getParamAddress", [&] { return int64_t(api->MAPI_getParamAddress(0, 0, address)); }, 1},
        {"translateSymbolicNames", [&] { return int64_t(api->MAPI_translateSymbolicNames(&query)); }, E_FAIL},
        {"associate", [&] { return int64_t(api->MAPI_associate(&proxy, &prefs, 0, &cs)); }, E_FAIL},
        {"setPortsFromPreferences", [&] { return int64_t(api->MAPI_setPortsFromPreferences()); }, E_FAIL},
        {"readMIDIFromPort", [&] { return int64_t(api->MAPI_readMIDIFromPort(0, sysex, 9, false, false)); }, E_FAIL},
        {"readMIDI", [&] { return int64_t(api->MAPI_readMIDI(sysex, 9, false, false)); }, E_FAIL},
        {"connected_port", [&] { return int64_t(api->connected_port(0, 0)); }, 0},
        {"writeMIDI", [&] { return int64_t(api->MAPI_writeMIDI(sysex, 9)); }, E_FAIL},
        {"memApiTaskObject", [&] { return int64_t(api->MAPI_memApiTaskObject(nullptr) != nullptr); }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        EXPECT_EQ(row.call(), row.answer);
    }
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(blockFlags, 0u);
    EXPECT_EQ(paramFlags, nullptr);
    EXPECT_EQ(query.element, -1);
    EXPECT_EQ(query.param, 5);
    // The refused association kept neither the port nor the client services.
    EXPECT_EQ(api->MAPI_ioProxy(0), nullptr);
    EXPECT_EQ(api->MAPI_cs(), nullptr);
    EXPECT_TRUE(proxy.messages().isEmpty());
    // On a built model even a refused edit marks the document dirty; without one it stays clean.
    EXPECT_EQ(dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api->MAPI_qself())->m_dirty, 0);
}

TEST_F(IncompleteModel, ControlsStayUnboundAndHidden)
{
    QWidget window;
    auto* probe = new Probe(&window, QStringLiteral("00kNormalCommon/kNrmComVolume"));
    // Success here says nothing about the control, whose own state shows that it was not bound.
    EXPECT_EQ(api->MAPI_assignServer(&window, 0), S_OK);
    EXPECT_FALSE(probe->m_connected);
    EXPECT_TRUE(probe->isHidden());
    const QString address = QStringLiteral("00kNormalCommon/kNrmComVolume");
    IMemAPI::TCompleteAddress parsed{};
    EXPECT_EQ(api->MAPI_parse(parsed, &address), S_OK);
    EXPECT_EQ(parsed.count, 0);
    // No entries means no array, so the caller has nothing to free.
    EXPECT_EQ(parsed.addresses, nullptr);
}

} // namespace
