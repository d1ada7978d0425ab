#pragma once

#include "core/control/CPrmCtrl.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

// Hubs built from the shipped description set, or from a copy of it with
// lines of the main description exchanged.
inline const QString kShippedFolder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");

// The preset store goes to a test folder, never to the user's.
struct HubTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};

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

// A copy of the shipped set, boards included, whose main description has
// the given texts exchanged; the folder's path.
inline QString shippedWith(QTemporaryDir& folder, const QList<QPair<QByteArray, QByteArray>>& changes)
{
    const QDir shipped(kShippedFolder);
    QDirIterator files(kShippedFolder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = shipped.relativeFilePath(files.next());
        const QString target = folder.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(files.filePath(), target))
            return {};
    }
    QFile main(folder.filePath(QStringLiteral("TALVO-VORN.tpm")));
    if (!main.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = main.readAll();
    main.close();
    for (const auto& change : changes) {
        EXPECT_TRUE(text.contains(change.first)) << change.first.toStdString();
        text.replace(change.first, change.second);
    }
    if (!main.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    main.write(text);
    return folder.path();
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
