#pragma once

#include "core/control/CPrmCtrl.h"
#include "tests/core/description/DescriptionFixtures.h"
#include "tests/support/ShippedSet.h"

#include <QByteArray>
#include <QList>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstring>

// The preset store goes to a test folder, never to the user's.
struct HubTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};

// The editor address changes the hub has queued, each as block, element and
// parameter bytes; the queue is empty afterwards.
inline QList<QByteArray> queuedEditorChanges(CPrmCtrl& hub)
{
    QList<QByteArray> all;
    int block = 0, element = 0, param = 0;
    while (hub.GetEditorAddressChange(block, element, param))
        all.append(QByteArray(1, char(block)) + char(element) + char(param));
    return all;
}

// What a build leaves in the model: counts of every list and the bytes of
// every block.
inline QByteArray modelDigest(CPrmCtrl& hub)
{
    QByteArray digest;
    const auto count = [&digest](qsizetype n) { digest += QByteArray::number(n) + ','; };
    count(hub.GetBlkCount());
    for (const BLK& blk : hub.GetEditorBlk().Blocks()) {
        count(blk.paramCount);
        digest += QByteArray(reinterpret_cast<const char*>(blk.curData), blk.memSize);
        digest += QByteArray(reinterpret_cast<const char*>(blk.defData), blk.memSize);
    }
    count(hub.GetMidiFormat().GetMidiTypeSize());
    count(hub.GetDizMem().GetCategoryCount());
    count(hub.GetPlugInBoardBlk().GetPlugInBoardNum());
    count(hub.GetStrTblNum());
    count(hub.GetAssignTblNum());
    count(hub.GetSpecialPrmInfo().GetFunctions().size());
    return digest;
}

// The stored device bytes of the parameter at a hex address.
inline QByteArray storedBytes(CPrmCtrl& hub, const char* hex)
{
    unsigned char* value = nullptr;
    unsigned char size = 0;
    if (!hub.GetEditorBlk().GetData(0, adr(bytes(hex)), value, size))
        return {};
    return QByteArray(reinterpret_cast<const char*>(value), size);
}

// Writes device bytes straight into the edit memory, as a bulk receive does.
inline void poke(CPrmCtrl& hub, const char* hex, const char* value)
{
    unsigned char* at = nullptr;
    unsigned char size = 0;
    ASSERT_EQ(hub.GetEditorBlk().GetData(0, adr(bytes(hex)), at, size), 1);
    const QByteArray data = bytes(value);
    ASSERT_EQ(data.size(), size);
    std::memcpy(at, data.constData(), size);
}

// Stores through the hub as the facade does: link step and message.
inline int store(CPrmCtrl& hub, const char* hex, const char* value, bool* linked = nullptr)
{
    QByteArray address = bytes(hex);
    QByteArray data = bytes(value);
    bool changed = false;
    const int stored = hub.SetData(0,
                                   reinterpret_cast<unsigned char*>(address.data()),
                                   reinterpret_cast<unsigned char*>(data.data()),
                                   changed,
                                   1,
                                   1,
                                   false,
                                   1);
    if (linked)
        *linked = changed;
    return stored;
}
