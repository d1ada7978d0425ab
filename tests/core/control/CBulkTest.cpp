/*
 * Checks that CBulk turns a description file into the right lists and refuses descriptions it
 * cannot use. BulkModel reads the format list and then the bulk lists from one path, because the
 * bulk readers look formats up. The row, rows and summary helpers flatten the results to text, so
 * a test can compare whole records at once. Descriptions come from the bulk.tpm fixture, as it
 * stands or with lines edited or a section removed; MakeList answers 1 for a finished build and 0
 * for one that stopped.
 */
#include "core/control/CBulk.h"
#include "core/description/CMidiFormat.h"
#include "tests/core/control/ControlFixtures.h"

#include <QMetaMethod>

#include <gtest/gtest.h>

namespace {

// bulk keeps the pointer InitSet gives it, since later MakeList calls on it pass no format list.
// formats is declared first and so destroyed last, which keeps that pointer valid for as long as
// bulk lives.
struct BulkModel {
    // Answers -1 when the format list itself fails, which differs from both results of
    // CBulk::MakeList expected here. A test that expects 0 therefore fails if its edit broke the
    // formats instead of the bulk lists.
    int read(const QString& path)
    {
        if (!formats.MakeList(path))
            return -1;
        bulk.InitSet(nullptr, nullptr, nullptr, &formats);
        return bulk.MakeList(path);
    }

    CMidiFormat formats;
    CBulk bulk;
};

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Prints type, match, low and high end of the range, number position and category. The row 0
// 0e1000 0e1000 0e1f00 2 3 thus has number position 2 and category 3.
QString row(const HEADERCTR& h)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(h.type)
        .arg(hex(h.match), hex(h.rangeLow), hex(h.rangeHigh))
        .arg(h.numberPos)
        .arg(h.category);
}

QString row(const BULKADRSINFO& a)
{
    return QStringLiteral("%1 %2 %3 %4").arg(a.type).arg(hex(a.base), hex(a.first), hex(a.last));
}

// Joins the item's own fields, its address rows and its parameter-change rows with a bar.
// prmChngCount is printed apart from the rows themselves, so a count that disagrees with the list
// shows up in the text.
QString row(const BULKOUTITEM& item)
{
    QStringList out{
        QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(item.libCategory)
            .arg(item.blkSize)
            .arg(item.sendControl)
            .arg(hex(item.headerMatch), hex(item.headerRangeHigh), hex(item.footerMatch), hex(item.footerRangeHigh))
            .arg(item.prmChngCount)};
    for (const BULKADRSINFO& a : item.adrs)
        out << row(a);
    for (const BULKADRSINFO& a : item.prmChng)
        out << QStringLiteral("prm ") + row(a);
    return out.join(QLatin1Char('|'));
}

// One line for the request with its itemCount, then one line per item actually held. A stored
// count of 2 with one item line below it would fail the comparison.
QStringList rows(const std::vector<BULKREQ>& list)
{
    QStringList out;
    for (const BULKREQ& req : list) {
        out << req.name + QStringLiteral(" %1").arg(req.itemCount);
        for (const BULKREQ_ITEM& i : req.items)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(i.type)
                       .arg(hex(i.base), hex(i.first), hex(i.last))
                       .arg(i.header);
    }
    return out;
}

// Everything a build read, as text, so two builds compare whole.
QStringList summary(const CBulk& bulk)
{
    QStringList out;
    for (const HEADERCTR& h : bulk.GetHeaderList())
        out << QStringLiteral("header ") + row(h);
    for (const HEADERCTR& h : bulk.GetFooterList())
        out << QStringLiteral("footer ") + row(h);
    out << rows(bulk.GetBulkReqList()) << rows(bulk.GetPresetBulkReqList());
    for (short c = 0; c < bulk.GetBulkOutCategorySize(); ++c) {
        out << bulk.GetBulkOutCategoryName(c);
        for (short p = 0; p < bulk.GetBulkOutItemNum(c); ++p)
            out << row(*bulk.GetBulkOutItemInfo(c, p));
        out << row(bulk.GetBulkStrageHeaderInfo(c)) << row(bulk.GetBulkStrageFooterInfo(c));
    }
    // No count is asked for here: the loop relies on a null answer for the first index past the
    // list.
    for (short i = 0; bulk.GetBulkOutEditBuffItemInfo(i); ++i)
        out << row(*bulk.GetBulkOutEditBuffItemInfo(i));
    for (const EDITBUFFSEL& sel : bulk.GetEditBuffSelList()) {
        out << QString::number(sel.waitTime);
        for (const EDITBUFFSEL_DATA& d : sel.items)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(d.type)
                       .arg(hex(d.address))
                       .arg(d.dataLen)
                       .arg(hex(d.data))
                       .arg(d.assignRule);
    }
    const BULKHELD& held = bulk.GetHeldValues();
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
               .arg(held.reqTimeOut)
               .arg(held.reqWaitTime)
               .arg(held.multipleBulkWaitTime)
               .arg(held.presetFile)
               .arg(held.explanationNo)
               .arg(held.presetTimeOut)
               .arg(held.presetWaitTime)
               .arg(bulk.GetEditBuffSelMode())
               .arg(bulk.IsPresetMode());
    return out;
}

} // namespace

TEST(CBulkTest, IsAnUnnamedParentlessObjectWithItsSignalsInOrder)
{
    CBulk bulk;
    EXPECT_TRUE(bulk.objectName().isEmpty());
    EXPECT_EQ(bulk.parent(), nullptr);
    const QMetaObject* meta = bulk.metaObject();
    const int rcv = meta->indexOfSignal("bulkRcvProgressChanged(int)");
    const int send = meta->indexOfSignal("bulkSendProgressChanged(int,int)");
    const int error = meta->indexOfSignal("bulkRcvErrorOccurred(int)");
    // indexOfSignal answers -1 for a signature it does not know, so this check and the two
    // comparisons after it also prove that the three signals exist.
    EXPECT_GE(rcv, 0);
    EXPECT_LT(rcv, send);
    EXPECT_LT(send, error);
    EXPECT_EQ(bulk.GetEditBuffKind(), -1);
    EXPECT_EQ(bulk.GetEditBuffCategory(), -1);
    EXPECT_EQ(bulk.GetEditBuffVoice(), -1);
    bulk.SetEditBuffVoice(2, 7);
    EXPECT_EQ(bulk.GetEditBuffCategory(), 2);
    EXPECT_EQ(bulk.GetEditBuffVoice(), 7);
}

TEST(CBulkTest, ReadsEveryList)
{
    BulkModel m;
    ASSERT_EQ(m.read(controlFixture("bulk.tpm")), 1);
    const CBulk& b = m.bulk;

    ASSERT_EQ(b.GetHeaderList().size(), 2u);
    EXPECT_EQ(row(b.GetHeaderList()[1]), "0 0e1000 0e1000 0e1f00 2 3");
    ASSERT_EQ(b.GetFooterList().size(), 1u);
    EXPECT_EQ(row(b.GetFooterList()[0]), "0 0f0000 0f0000 0f7f00 1 2");

    EXPECT_EQ(b.GetBulkReqCategorySize(), 2);
    EXPECT_EQ(b.GetBulkReqCategoryName(0), "User Voice");
    EXPECT_EQ(b.GetBulkReqCategoryName(2), QString());
    EXPECT_EQ(rows(b.GetBulkReqList()),
              QStringList({"User Voice 2",
                           "0 000000 000000 000f00 1",
                           "0 300000 300000 300300 0",
                           "Multi 1",
                           "0 400000 400000 400000 0"}));

    // "Drum User,2,5,6": items 5 and 6 of the bulk-out item list.
    EXPECT_EQ(b.GetBulkOutCategorySize(), 3);
    EXPECT_EQ(b.GetBulkOutCategoryName(2), "Drum User");
    EXPECT_EQ(b.GetBulkOutItemNum(2), 2);
    const BULKOUTITEM* drum = b.GetBulkOutItemInfo(2, 0);
    const BULKOUTITEM* quiet = b.GetBulkOutItemInfo(2, 1);
    ASSERT_TRUE(drum && quiet);
    // Library category 2, block size 16, control sent, then header match and high end, footer
    // match and high end, and no parameter changes; the two address rows follow.
    EXPECT_EQ(row(*drum), "2 16 1 0e0200 0e0200 0f0200 0f0200 0|0 200000 200000 200000|0 210000 210000 217f00");
    // Without "BulkControlSend" the header and footer are sent; with 0 they are not.
    EXPECT_EQ(quiet->libCategory, 3);
    EXPECT_FALSE(quiet->sendControl);
    EXPECT_EQ(b.GetBulkOutItemInfo(2, 2), nullptr);
    EXPECT_EQ(b.GetBulkOutItemInfo(3, 0), nullptr);

    // size=2, ParameterChangeSize=1, keys 0, 1, 0: the second "0" is the one
    // parameter-change row.
    const BULKOUTITEM* current = b.GetBulkOutEditBuffItemInfo(1);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(row(*current),
              "0 32 1 0e1f00 0e1f00 0f1f00 0f1f00 1|0 100000 100000 100000|0 110000 110000 110300"
              "|prm 0 370000 370000 370002");
    EXPECT_EQ(b.GetBulkOutEditBuffItemInfo(0)->prmChngCount, 0);
    EXPECT_EQ(b.GetBulkOutEditBuffItemInfo(2), nullptr);

    // The second select row's last field is empty: no assign rule.
    ASSERT_EQ(b.GetEditBuffSelList().size(), 1u);
    const EDITBUFFSEL& sel = b.GetEditBuffSelList()[0];
    EXPECT_EQ(sel.waitTime, 20);
    ASSERT_EQ(sel.items.size(), 2u);
    EXPECT_EQ(sel.items[0].assignRule, 3);
    EXPECT_EQ(sel.items[0].data, bytes("05"));
    EXPECT_EQ(sel.items[1].assignRule, -1);
    EXPECT_EQ(sel.items[1].address, bytes("0E0F01"));
    EXPECT_EQ(sel.items[1].data, bytes("0102"));
    EXPECT_EQ(b.GetEditBuffSelMode(), 1);

    // Header and footer are looked up separately. Category 2 has a footer without a header, and
    // index 3, one past the last category, answers false.
    EXPECT_TRUE(b.IsBulkStrageHeader(0));
    EXPECT_TRUE(b.IsBulkStrageFooter(0));
    EXPECT_EQ(row(b.GetBulkStrageFooterInfo(0)), "0 0d0100 0d0100 0d0100 2 0");
    EXPECT_FALSE(b.IsBulkStrageHeader(1));
    EXPECT_FALSE(b.IsBulkStrageHeader(2));
    EXPECT_TRUE(b.IsBulkStrageFooter(2));
    EXPECT_FALSE(b.IsBulkStrageFooter(3));

    EXPECT_TRUE(b.IsPresetMode());
    EXPECT_EQ(rows(b.GetPresetBulkReqList()), QStringList({"Preset Voice 1", "0 500000 500000 500700 1"}));
    const BULKHELD& held = b.GetHeldValues();
    EXPECT_EQ(held.reqTimeOut, 3000);
    EXPECT_EQ(held.reqWaitTime, 50);
    EXPECT_EQ(held.multipleBulkWaitTime, 100);
    EXPECT_EQ(held.presetFile, "TALVO-VORNPRESETS");
    EXPECT_EQ(held.explanationNo, 2);
    EXPECT_EQ(held.presetTimeOut, 4000);
    EXPECT_EQ(held.presetWaitTime, 60);
}

TEST(CBulkTest, OptionalSectionsLeaveTheirListsEmpty)
{
    const QStringList lines = controlFixtureLines("bulk.tpm");
    {
        BulkModel m;
        ASSERT_EQ(m.read(writeDescription(edited(lines, {{"preset_mode=1", ""}}))), 1);
        EXPECT_FALSE(m.bulk.IsPresetMode());
        EXPECT_TRUE(m.bulk.GetPresetBulkReqList().empty());
        // The preset values are skipped along with the list: just the mode line was removed, yet
        // the preset file name stays empty.
        EXPECT_TRUE(m.bulk.GetHeldValues().presetFile.isEmpty());
    }
    {
        BulkModel m;
        ASSERT_EQ(m.read(writeDescription(withoutSection(lines, "multiple_bulk_control"))), 1);
        for (int c = 0; c < m.bulk.GetBulkOutCategorySize(); ++c) {
            EXPECT_FALSE(m.bulk.IsBulkStrageHeader(c));
            EXPECT_FALSE(m.bulk.IsBulkStrageFooter(c));
        }
    }
    {
        // A preset list that cannot be read whole stays empty; the build goes on.
        BulkModel m;
        ASSERT_EQ(m.read(writeDescription(edited(lines, {{"0=0,500000,500000,500700,1", ""}}))), 1);
        EXPECT_TRUE(m.bulk.IsPresetMode());
        EXPECT_TRUE(m.bulk.GetPresetBulkReqList().empty());
    }
}

TEST(CBulkTest, FirstFailingReaderEndsTheBuild)
{
    const QStringList lines = controlFixtureLines("bulk.tpm");
    BulkModel m;
    ASSERT_EQ(m.read(controlFixture("bulk.tpm")), 1);
    // A rebuild that stops at the footer list runs no later reader and keeps
    // nothing of the first build.
    EXPECT_EQ(m.bulk.MakeList(writeDescription(withoutSection(lines, "hooter"))), 0);
    // The header list is read before the footer list, so it holds its two rows again. The lists
    // checked below are empty although their readers did not run, so a build has to clear them
    // before its first reader.
    EXPECT_EQ(m.bulk.GetHeaderList().size(), 2u);
    EXPECT_EQ(m.bulk.GetBulkReqCategorySize(), 0);
    EXPECT_EQ(m.bulk.GetBulkOutCategorySize(), 0);
    EXPECT_EQ(m.bulk.GetBulkOutEditBuffItemInfo(0), nullptr);
    EXPECT_TRUE(m.bulk.GetEditBuffSelList().empty());
    EXPECT_FALSE(m.bulk.IsPresetMode());
    EXPECT_EQ(m.bulk.GetHeldValues().reqTimeOut, 0);

    CBulk unlinked;
    EXPECT_EQ(unlinked.MakeList(controlFixture("bulk.tpm")), 0);
    BulkModel missing;
    // read() would give both objects the same path. Here the formats come from the good file, so
    // the 0 below is CBulk's own answer to a file that does not exist.
    missing.formats.MakeList(controlFixture("bulk.tpm"));
    missing.bulk.InitSet(nullptr, nullptr, nullptr, &missing.formats);
    EXPECT_EQ(missing.bulk.MakeList(controlFixture("no-such.tpm")), 0);
}

// One edited description: changes holds pairs of old and new text, and result is what
// BulkModel::read must answer for it.
struct Refusal {
    const char* what;
    QList<QPair<QString, QString>> changes;
    int result;
};

TEST(CBulkTest, RefusesListsTheSenderCannotUseSafely)
{
    // The first field goes from 0 to 2, which moves the request to a format with a 129-byte
    // address. The two cases built on it mark the limit: 129 is refused, and with adrsLen edited
    // to 128 the build succeeds.
    const QPair<QString, QString> wideRequest{"0=0,400000,400000,400000,0", "0=2,400000,400000,400000,0"};
    // The bulk-out items end at index 6, so 7 is one too far. 261 is 256 + 5 and would pass as
    // item 5 if cut to a byte. An address of three bytes has number positions 0 to 2, so 3 lies
    // outside it.
    const Refusal cases[] = {
        {"item index past the item list", {{"2=Drum User,2,5,6", "2=Drum User,2,5,7"}}, 0},
        {"item index not cut to a byte", {{"2=Drum User,2,5,6", "2=Drum User,2,5,261"}}, 0},
        {"number position outside the address", {{"0=0,0E0000,0E0000,0E7F00,1,2", "0=0,0E0000,0E0000,0E7F00,3,2"}}, 0},
        {"request address above 128 bytes", {wideRequest}, 0},
        {"request address of 128 bytes", {wideRequest, {"adrsLen=129", "adrsLen=128"}}, 1},
        {"category template past the current-voice items", {{"template=1", "template=2"}}, 0},
        {"edit-buffer select type without address", {{"0=0,0E0F00,1,05,3", "0=1,0E0F00,1,05,3"}}, 0},
    };
    const QStringList lines = controlFixtureLines("bulk.tpm");
    for (const Refusal& c : cases) {
        BulkModel m;
        EXPECT_EQ(m.read(writeDescription(edited(lines, c.changes))), c.result) << c.what;
    }
}

TEST(CBulkTest, DropsAMultipleBulkRowThatFailsItsChecks)
{
    // A header number position of 3 lies outside the three-byte address. In the header list the
    // same fault ends the build with 0; here just the row is dropped, the build answers 1 and the
    // footer of the same category stays.
    BulkModel m;
    const QStringList lines = edited(controlFixtureLines("bulk.tpm"),
                                     {{"header0=0,0D0000,0D0000,0D0000,1", "header0=0,0D0000,0D0000,0D0000,3"}});
    ASSERT_EQ(m.read(writeDescription(lines)), 1);
    EXPECT_FALSE(m.bulk.IsBulkStrageHeader(0));
    EXPECT_TRUE(m.bulk.GetBulkStrageHeaderInfo(0).rangeLow.isEmpty());
    EXPECT_TRUE(m.bulk.IsBulkStrageFooter(0));
}

TEST(CBulkTest, ASecondBuildEqualsTheFirst)
{
    BulkModel m;
    ASSERT_EQ(m.read(controlFixture("bulk.tpm")), 1);
    const QStringList first = summary(m.bulk);
    ASSERT_EQ(m.bulk.MakeList(controlFixture("bulk.tpm")), 1);
    EXPECT_EQ(summary(m.bulk), first);

    // A build of a smaller description leaves nothing of the larger one.
    const QStringList lines = controlFixtureLines("bulk.tpm");
    // A fresh object that has read just the smaller description is the reference; m read the full
    // one twice before it.
    BulkModel small;
    ASSERT_EQ(small.read(writeDescription(edited(lines, {{"preset_mode=1", ""}}))), 1);
    ASSERT_EQ(m.bulk.MakeList(writeDescription(edited(lines, {{"preset_mode=1", ""}}))), 1);
    EXPECT_EQ(summary(m.bulk), summary(small.bulk));
}
