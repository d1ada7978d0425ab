/*
 * Checks how the solo, mute and insertion status of a part turns into volume messages, stored
 * bytes and queued editor addresses. Each test builds a hub on a recording port, changes a status
 * and compares what was sent, stored or queued. Messages and queued addresses pile up until they
 * are taken away, so a test empties both before the step it wants to look at.
 */
#include "core/control/CPrmCtrl.h"

#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

namespace {

// For example, volume(3, 100) gives F0 7D 10 4B 37 03 0B 64 F7; a zero part or value still adds
// its one byte.
QByteArray volume(int part, int value)
{
    return bytes("F07D104B37") + char(part) + char(0x0B) + char(value) + char(0xF7);
}

// A hub on the shipped set, or a copy with texts exchanged, on a recording
// port; the address changes it queues are taken on demand.
struct PartStatusHub {
    explicit PartStatusHub(const QList<QPair<QByteArray, QByteArray>>& changes = {})
    {
        const QString path = changes.isEmpty() ? kShippedFolder : shippedWith(folder, changes);
        // The result is kept in a flag because a fatal gtest assertion cannot stand in a
        // constructor; each test asserts it first.
        built = hub.CreatePrmCtrl(0, path) == 1;
        associateHub(hub, &proxy, prefs);
    }

    QList<QByteArray> queued() { return queuedEditorChanges(hub); }

    QTemporaryDir folder;
    CPrmCtrl hub{nullptr};
    RecordingProxy proxy;
    FakePrefs prefs;
    bool built = false;
};

using PartStatus = HubTest;

TEST_F(PartStatus, SoloAndMuteSendTheVolumesTheyImply)
{
    PartStatusHub s;
    ASSERT_TRUE(s.built);
    s.hub.SetSoloStatus(3, true, true);
    ASSERT_EQ(s.proxy.messages().size(), 16);
    for (int part = 0; part < 16; ++part)
        EXPECT_EQ(s.proxy.messages().at(part), volume(part, part == 3 ? 100 : 0)) << part;
    EXPECT_EQ(s.queued(), QList<QByteArray>{bytes("010301")});

    s.proxy.clear();
    // The other parts are at 0 already from the first solo, so one message is enough.
    s.hub.SetSoloStatus(5, true, true);
    EXPECT_EQ(s.proxy.messages(), QList<QByteArray>{volume(5, 100)});

    // Part 2 muted under the solo: nothing to send yet.
    s.proxy.clear();
    s.hub.SetMuteStatus(2, true, true);
    EXPECT_TRUE(s.proxy.messages().isEmpty());
    // Part 3 is still soloed, so part 5 falls silent instead of staying at 100.
    s.hub.SetSoloStatus(5, false, true);
    EXPECT_EQ(s.proxy.messages(), QList<QByteArray>{volume(5, 0)});

    // The last solo removed: the mute takes over again.
    s.proxy.clear();
    s.hub.SetSoloStatus(3, false, true);
    ASSERT_EQ(s.proxy.messages().size(), 16);
    for (int part = 0; part < 16; ++part)
        EXPECT_EQ(s.proxy.messages().at(part), volume(part, part == 2 ? 0 : 100)) << part;

    // A reset sends only when something was on, and queues nothing.
    s.queued();
    s.proxy.clear();
    s.hub.ResetSoloMuteMode();
    EXPECT_EQ(s.proxy.messages().size(), 16);
    EXPECT_FALSE(s.hub.IsMuteStatus(2));
    s.proxy.clear();
    s.hub.ResetSoloMuteMode();
    EXPECT_TRUE(s.proxy.messages().isEmpty());
    EXPECT_TRUE(s.queued().isEmpty());
}

TEST_F(PartStatus, DisabledModesSendNothingButStillQueue)
{
    PartStatusHub s(QList<QPair<QByteArray, QByteArray>>{{"solo_mode=1\r\nmute_mode=1", "solo_mode=0\r\nmute_mode=0"}});
    ASSERT_TRUE(s.built);
    s.hub.SetSoloStatus(4, true, true);
    // Mute is param 0 and solo param 1, so part 6 is taken before part 4: the param outranks the
    // part.
    s.hub.SetMuteStatus(6, true, true);
    EXPECT_TRUE(s.proxy.messages().isEmpty());
    EXPECT_FALSE(s.hub.IsSoloStatus(4));
    // The queue hands addresses out in key order.
    EXPECT_EQ(s.queued(), (QList<QByteArray>{bytes("010600"), bytes("010401")}));
}

TEST_F(PartStatus, InsertionSlots)
{
    // 7F marks a free slot. Switching part 4 on in 01 7F 02 7F fills the first free slot and gives
    // 01 04 02 7F. A part already listed, a full list or part 20 leaves the slots as they were.
    struct Case {
        const char* before;
        int part;
        bool on;
        const char* after;
        bool queued;
    } const cases[] = {
        {"017F047F", 4, true, "017F047F", false},
        {"017F027F", 4, true, "0104027F", true},
        {"0104027F", 2, false, "01047F7F", true},
        {"01020304", 5, true, "01020304", false},
        {"017F027F", 20, true, "017F027F", false},
    };
    PartStatusHub s;
    ASSERT_TRUE(s.built);
    const char* const slotAddresses[] = {"36004D", "36004E", "36004F", "360050"};
    for (const Case& c : cases) {
        for (int n = 0; n < 4; ++n)
            poke(s.hub, slotAddresses[n], QByteArray(c.before).mid(2 * n, 2).constData());
        s.queued();
        s.hub.SetInsertStatus(c.part, c.on);
        QByteArray after;
        for (const char* slot : slotAddresses)
            after += storedBytes(s.hub, slot);
        EXPECT_EQ(after.toHex().toUpper(), QByteArray(c.after)) << c.before << " " << c.part;
        // QByteArray(1, 1) is one byte of value 1, so for part 4 the address looked for is 01 04
        // 02; other queued addresses do not matter.
        EXPECT_EQ(s.queued().contains(QByteArray(1, 1) + char(c.part) + char(2)), c.queued) << c.before;
    }
    // The last case leaves 01 7F 02 7F, which holds part 1 but not part 9.
    EXPECT_FALSE(s.hub.IsInsertStatus(20));
    EXPECT_TRUE(s.hub.IsInsertStatus(1));
    EXPECT_FALSE(s.hub.IsInsertStatus(9));
}

} // namespace
