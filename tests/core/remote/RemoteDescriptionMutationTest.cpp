/*
 * Feeds 300 damaged copies of one surface description to fresh managers. A run changes the text in
 * one of five ways, writes it beside an unchanged parts.ini, sets a manager up from that folder
 * and looks at the boxes this raised. The manager's tables are checked whether or not the reading
 * succeeded, and a description that read is also refreshed in full.
 */
#include "core/remote/CRemoteCtrlMng.h"

#include "core/description/CIniFileJobCache.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QByteArrayList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

// The fixture damaged in many seeded ways: every description either reads or
// says why, and what reads holds only what its users can follow.

namespace {

const QString kFixtures = QStringLiteral(VORN_TEST_SOURCE_DIR "/core/remote/fixtures/");

QByteArray mutated(QByteArray text, std::mt19937& random)
{
    // An index from 0 to size - 1; for an empty text the max avoids a modulo by zero and the index
    // is 0.
    auto pick = [&random](qsizetype size) { return qsizetype(random() % quint32(std::max<qsizetype>(size, 1))); };
    QByteArrayList lines = text.split('\n');
    switch (random() % 5) {
    case 0: // a flipped bit
        if (!text.isEmpty())
            text[pick(text.size())] ^= char(1 << (random() % 8));
        return text;
    case 1: // a dropped line
        lines.removeAt(pick(lines.size()));
        return lines.join('\n');
    case 2: { // a duplicated line
        const qsizetype at = pick(lines.size());
        lines.insert(at, lines.at(at));
        return lines.join('\n');
    }
    case 3: { // a changed number
        static const QByteArray numbers[] = {"-1", "0", "15", "16", "255", "256", "2000000000", "-2147483648"};
        // Goes from a random place to the next digit: with 256 drawn, a start at the S of Size=12
        // gives Size=256, a start at the 2 gives Size=1256. With no digit left, the number is
        // appended.
        qsizetype at = pick(text.size());
        while (at < text.size() && !isdigit(static_cast<unsigned char>(text.at(at))))
            ++at;
        qsizetype end = at;
        while (end < text.size() && isdigit(static_cast<unsigned char>(text.at(end))))
            ++end;
        return text.replace(at, end - at, numbers[random() % std::size(numbers)]);
    }
    default: { // a tree section on its own way down
        // LOOP1 leads back to LOOP0, to itself or to the empty LOOP2, so two of the three draws
        // describe a tree without end.
        const QByteArray loop = "LOOP" + QByteArray::number(random() % 3);
        text.replace("0=1,MIXER,", "0=1,LOOP0,");
        return text + "[LOOP0]\r\nSize=2\r\n0=MIXER\r\n1=LOOP1\r\n[LOOP1]\r\nSize=1\r\nDispShiftNum=1\r\n0=" + loop
               + "\r\n[LOOP2]\r\nSize=0\r\n";
    }
    }
}

// Tree leaves name windows of the list, and no entry lies deeper than a route.
void expectTreeInsideWindows(const WindowTreeList& level, size_t windows, int depth)
{
    // The top entry takes a route's first place and this level the place depth, which leaves the
    // last one for kRouteEnd.
    EXPECT_LT(depth, kRouteSize - 1);
    for (const windowTreeStruct& entry : level) {
        if (entry.pNext)
            expectTreeInsideWindows(*entry.pNext, windows, depth + 1);
        else
            EXPECT_LT(size_t(entry.nWindowNo), windows);
    }
}

void expectAddresses(const std::vector<VARIA_STR_INFO>& lines)
{
    for (const VARIA_STR_INFO& line : lines)
        EXPECT_EQ(line.pAddress.size(), 3);
}

void expectConsistent(RemoteCtrlMngPeer& peer)
{
    const size_t windows = peer.windowInfo().size();
    for (const TOP_WINDOW_TREE& top : peer.topWindowTree()) {
        // A negative number becomes a huge size_t and fails the bound, so -1 has to be allowed by
        // name for a top entry without a tree.
        if (top.pTree)
            expectTreeInsideWindows(*top.pTree, windows, 1);
        else
            EXPECT_TRUE(top.nWindowNo == -1 || size_t(top.nWindowNo) < windows);
    }
    for (const WINDOW_INFO& window : peer.windowInfo()) {
        if (const FORM_PART_MIXER* mixer = window.pPartMixerForm.get()) {
            expectAddresses(mixer->vValueVaria);
            expectAddresses(mixer->vNameVaria);
        }
        if (const FORM_MULTI_EDIT* edit = window.pMultiEditForm.get()) {
            for (const PARAM_STR_INFO& param : edit->vParam)
                EXPECT_EQ(param.pAddress.size(), 3);
        }
    }
}

using RemoteDescriptionMutationTest = ShippedHubSuite;

} // namespace

TEST_F(RemoteDescriptionMutationTest, DamagedDescriptionsReadOrSayWhy)
{
    const QByteArray fixture = readAll(kFixtures + QStringLiteral("Q7W.tpr"));
    const QByteArray parts = readAll(kFixtures + QStringLiteral("parts.ini"));
    ASSERT_FALSE(fixture.isEmpty());
    RecordingProxy surface;
    hub->SetMIDI(&surface, 1);
    // The fixed seed gives the same texts each time, so a reported run can be repeated.
    std::mt19937 random(43);
    int read = 0;
    for (int run = 0; run < 300; ++run) {
        const QByteArray text = mutated(fixture, random);
        QTemporaryDir folder;
        ASSERT_TRUE(writeAll(folder.filePath(QStringLiteral("Q7W.tpr")), text));
        ASSERT_TRUE(writeAll(folder.filePath(QStringLiteral("parts.ini")), parts));
        // Made before InitSet to catch its boxes, and anew in each run so that they belong to this
        // text alone.
        RecordingDialogs dialogs;
        CRemoteCtrlMng manager;
        RemoteCtrlMngPeer peer{manager};
        manager.InitSet(hub, 1, folder.path());
        QStringList boxes;
        for (const RecordingDialogs::Box& box : dialogs.boxes)
            boxes.append(box.text);
        const bool failed = boxes.contains(QStringLiteral("RemoteCtrl-MakeList"));
        // The comparison below works both ways: no failure without a reason, and no reason without
        // a failure.
        const bool reported = !boxes.filter(QStringLiteral("CRemoteCtrlMng::MakeList - ")).isEmpty()
                              || boxes.contains(QStringLiteral("Q7W"));
        EXPECT_EQ(failed, reported) << run << "\n" << text.toStdString();
        expectConsistent(peer);
        if (!failed) {
            ++read;
            manager.Refresh(CRemoteCtrlMng::kFullRefresh);
        }
        surface.clear();
    }
    // The hub was given the address of a local, so it has to let go before the test ends.
    hub->SetMIDI(nullptr, 1);
    // The damage is mild enough that some descriptions still read.
    EXPECT_GT(read, 0);
}
