/*
 * Tests the data a voice drag carries, from its bytes to the list it came from. The first tests
 * fix the 32-byte layout and show that undecodable data yields an info with marker 0. The later
 * ones run that info through resolve, which must lead back to the source list only while the
 * drag's ticket is live and the process, bank and range still match. LiveVoiceDrag supplies such a
 * drag: it sets the range on the source, issues the ticket and withdraws it when destroyed, so its
 * scope decides what can resolve.
 */
#include "addons/library/QVoiceDrag.h"

#include "addons/library/VListView.h"
#include "addons/library/VoiceDragTickets.h"
#include "tests/addons/library/LiveVoiceDrag.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

const QString kVoiceType = QStringLiteral("application/x-veldra-VORN_DIZ");

// Wraps raw bytes in plain mime data, so decoding is tested on payloads that QVoiceDrag would not
// build itself.
std::unique_ptr<QMimeData> mimeWith(const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(kVoiceType, bytes);
    return data;
}

TEST(QVoiceDrag, PayloadIsBigEndianInTheFixedOrder)
{
    TVoiceDragInfo info;
    info.marker = 1;
    info.processId = 0x1234;
    info.ticket = 0x0102030405060708ULL;
    info.bank = 2;
    info.firstVoice = 3;
    info.lastVoice = 5;
    // Marker, bank and the two voices take 4 bytes each, process id and ticket 8 each: 4 + 8 + 8 +
    // 4 + 4 + 4 = 32. The bank therefore starts at byte 20 and the range at byte 24.
    EXPECT_EQ(QVoiceDrag::encode(info).toHex(' '),
              QByteArray("00 00 00 01 00 00 00 00 00 00 12 34 01 02 03 04 05 06 07 08 "
                         "00 00 00 02 00 00 00 03 00 00 00 05"));
}

TEST(QVoiceDrag, OffersOnePayloadOfThisProcessWithItsArguments)
{
    QVoiceDrag drag(nullptr, nullptr, 2, 2147483647, -1, nullptr, 77);
    EXPECT_EQ(drag.formats(), QStringList{kVoiceType});
    const QByteArray bytes = drag.data(kVoiceType);
    ASSERT_EQ(bytes.size(), 32);
    // An empty selection travels as it is.
    EXPECT_EQ(bytes.mid(24).toHex(' '), QByteArray("7f ff ff ff ff ff ff ff"));
    const TVoiceDragInfo info = QVoiceDrag::fromDropEvent(&drag);
    EXPECT_EQ(info.marker, 1);
    EXPECT_EQ(info.processId, QCoreApplication::applicationPid());
    EXPECT_EQ(info.ticket, 77U);
    EXPECT_EQ(info.bank, 2);
    EXPECT_EQ(info.firstVoice, 2147483647);
    EXPECT_EQ(info.lastVoice, -1);
}

TEST(QVoiceDrag, DataOfAnyOtherLengthIsNoPayload)
{
    // The fields are non-zero, so a partly decoded payload would show up in the checks below.
    TVoiceDragInfo live;
    live.marker = 1;
    live.processId = 9;
    live.ticket = 3;
    live.bank = 4;
    const QByteArray whole = QVoiceDrag::encode(live);
    // The lengths are 31, 33, 24 and 0. The 24 bytes hold marker, process, ticket and bank in full
    // and lack only the range, yet none of them may be taken over.
    for (const QByteArray& bytes : {whole.left(31), whole + '\0', whole.left(24), QByteArray()}) {
        const TVoiceDragInfo info = QVoiceDrag::fromDropEvent(mimeWith(bytes).get());
        EXPECT_EQ(info.marker, 0) << bytes.size();
        EXPECT_EQ(info.processId, 0);
        EXPECT_EQ(info.ticket, 0U);
        EXPECT_EQ(info.bank, 0);
    }
    QMimeData none;
    EXPECT_EQ(QVoiceDrag::fromDropEvent(&none).marker, 0);
    EXPECT_EQ(QVoiceDrag::fromDropEvent(nullptr).marker, 0);
}

TEST(QVoiceDrag, TheListTestsTheFirstFormatTheIconsAnyFormat)
{
    struct Case {
        QStringList formats;
        bool first;
        bool any;
    } cases[] = {
        {{kVoiceType}, true, true},
        {{QStringLiteral("text/plain"), kVoiceType}, false, true},
        {{QStringLiteral("text/plain")}, false, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        QMimeData data;
        // The payload is 32 zero bytes, so its marker is 0: both checks must answer by format name
        // alone.
        for (const QString& format : c.formats)
            data.setData(format, QByteArray(32, '\0'));
        QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(QVoiceDrag::isTalvoEvent(&event), c.first) << c.formats.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(QVoiceDrag::offersVoices(&data), c.any);
    }
}

// The import window's kind of list: no owner, an import file.
struct ResolveTest : ::testing::Test {
    void SetUp() override
    {
        source = std::make_unique<VListView>();
        source->setBank(4);
        source->setImportFile(&importHandle);
    }
    // Only the address matters: it serves as a recognisable import file handle.
    int importHandle = 0;
    std::unique_ptr<VListView> source;
};

TEST_F(ResolveTest, OnlyALiveDragOfThisProcessAndBankResolves)
{
    // Sets the range 3..5 on the source, which the "another range" case then misses with 3..6.
    LiveVoiceDrag drag(*source, 3, 5);
    const TVoiceDragInfo live = QVoiceDrag::fromDropEvent(drag.data.get());
    const TVoiceDragSource found = resolve(live);
    EXPECT_EQ(found.list, source.get());
    EXPECT_EQ(found.importFile, &importHandle);
    EXPECT_EQ(found.memApi, nullptr);

    struct Case {
        const char* name;
        TVoiceDragInfo info;
    } cases[] = {
        {"no marker",
         [&] {
             auto i = live;
             i.marker = 0;
             return i;
         }()},
        {"another process",
         [&] {
             auto i = live;
             i.processId += 1;
             return i;
         }()},
        {"unknown ticket",
         [&] {
             auto i = live;
             // Flipping the lowest bit always gives a number other than the issued one.
             i.ticket ^= 1;
             return i;
         }()},
        {"ticket 0",
         [&] {
             auto i = live;
             i.ticket = 0;
             return i;
         }()},
        {"another bank",
         [&] {
             auto i = live;
             i.bank = 5;
             return i;
         }()},
        {"another range",
         [&] {
             auto i = live;
             i.lastVoice = 6;
             return i;
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.info).list, nullptr) << c.name;
}

TEST_F(ResolveTest, AWithdrawnTicketOrAGoneSourceResolvesNothing)
{
    TVoiceDragInfo withdrawn;
    {
        // The inner scope ends the drag while the list lives on, so the withdrawn ticket alone
        // must stop the lookup.
        LiveVoiceDrag drag(*source, 0, 0);
        withdrawn = QVoiceDrag::fromDropEvent(drag.data.get());
    }
    EXPECT_EQ(resolve(withdrawn).list, nullptr);

    LiveVoiceDrag drag(*source, 0, 0);
    const TVoiceDragInfo live = QVoiceDrag::fromDropEvent(drag.data.get());
    // Here the ticket is not withdrawn; the list is destroyed under it, and the lookup must give
    // null rather than a dangling pointer.
    source.reset();
    EXPECT_EQ(VoiceDragTickets::find(drag.ticket), nullptr);
    EXPECT_EQ(resolve(live).list, nullptr);
}

TEST_F(ResolveTest, MutatedPayloadsNeverResolveAsAnotherDrag)
{
    LiveVoiceDrag drag(*source, 3, 5);
    const QByteArray live = drag.data->data(kVoiceType);
    // The fixed seed repeats the same mutations on each run, so a failure can be reproduced.
    std::mt19937 random(36);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = live;
        switch (round % 3) {
        case 0:
            // Flips exactly one bit, so the payload keeps its length but always differs from the
            // live one.
            bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
            break;
        case 1:
            // Leaves 0 to 31 bytes, always too short.
            bytes.truncate(static_cast<int>(random() % bytes.size()));
            break;
        default:
            // Adds 1 to 8 bytes, giving 33 to 40, always too long.
            bytes.append(QByteArray(1 + static_cast<int>(random() % 8), static_cast<char>(random())));
        }
        const TVoiceDragSource found = resolve(QVoiceDrag::fromDropEvent(mimeWith(bytes).get()));
        if (!found.list)
            continue;
        // Only a flipped marker that stays non-zero still names this drag.
        EXPECT_EQ(found.list, source.get());
        EXPECT_EQ(bytes.size(), 32);
        // From byte 4 on, process, ticket, bank and range must be untouched. A marker flipped from
        // 1 to 3 passes, while one flipped to 0 resolves nothing.
        EXPECT_EQ(bytes.mid(4), live.mid(4));
    }
}

} // namespace
