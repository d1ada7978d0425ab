#include "core/control/CPrmCtrl.h"

#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

namespace {

using HubDemonstration = HubTest;

// The hub as the editor will use it: built from the shipped set, associated
// with a port, a reverb type stored with its links, then a muted part's
// volume stored.
TEST_F(HubDemonstration, FromTheShippedSetToTheDevicesBytes)
{
    CPrmCtrl hub(nullptr);
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    const QByteArray built = modelDigest(hub);
    ASSERT_EQ(hub.CreatePrmCtrl(0, kShippedFolder), 1);
    EXPECT_EQ(modelDigest(hub), built);

    RecordingProxy proxy;
    FakePrefs prefs;
    associateHub(hub, &proxy, prefs);

    // Reverb type 142 of the normal voice: the type, then its sixteen link
    // targets with the initial values of the set's table for that type.
    bool linked = false;
    ASSERT_EQ(store(hub, "400100", "0142", &linked), 1);
    EXPECT_TRUE(linked);
    const char* const targets[][2] = {{"02", "0019"},
                                      {"04", "000A"},
                                      {"06", "0008"},
                                      {"08", "0000"},
                                      {"0A", "003C"},
                                      {"0C", "0014"},
                                      {"0E", "001E"},
                                      {"10", "0028"},
                                      {"12", "000A"},
                                      {"14", "0040"},
                                      {"16", "0004"},
                                      {"18", "0003"},
                                      {"1A", "0040"},
                                      {"1C", "0008"},
                                      {"1E", "0040"},
                                      {"20", "0000"}};
    QList<QByteArray> expected{bytes("F07D104B4001000142F7")};
    for (const auto& target : targets)
        expected.append(bytes((QByteArray("F07D104B4001") + target[0] + target[1] + "F7").constData()));
    EXPECT_EQ(proxy.messages(), expected);

    PRMINFO cutoff;
    ASSERT_EQ(hub.GetPrmInfo(0, const_cast<unsigned char*>(adr(bytes("40010A"))), cutoff), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cutoff.min), cutoff.size), bytes("0022"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cutoff.max), cutoff.size), bytes("003C"));
    EXPECT_EQ(cutoff.dispStyle, 122); // LPF Cutoff, the set's EqFreq table
    EXPECT_EQ(cutoff.name, QStringLiteral("LPF Cutoff"));

    proxy.clear();
    ASSERT_EQ(hub.GetEditorBlk().SetMuteStatus(1, true), 1);
    ASSERT_NE(storedBytes(hub, "37010B"), bytes("21"));
    ASSERT_EQ(store(hub, "37010B", "21"), 1);
    EXPECT_EQ(storedBytes(hub, "37010B"), bytes("21"));
    EXPECT_TRUE(proxy.messages().isEmpty());
}

} // namespace
