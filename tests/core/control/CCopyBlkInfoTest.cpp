/*
 * Checks how the numbered sections of a copy description become records and where the reading
 * stops. Each test reads the copy.tpm fixture, or an edited copy of it, and then queries the
 * resulting list. The build answers 1 even when a section fails, so the count and the offsets show
 * what was kept.
 */
#include "core/control/CCopyBlkInfo.h"
#include "tests/core/control/ControlFixtures.h"

#include <gtest/gtest.h>

namespace {

using CopyBlkModel = CopyDescriptionModel<CCopyBlkInfo>;

} // namespace

TEST(CCopyBlkInfoTest, ReadsTheRunUpToTheFirstMissingSection)
{
    CopyBlkModel m;
    // Sections 0 and 2 without 1: only record 0.
    ASSERT_EQ(m.read(controlFixture("copy.tpm")), 1);
    EXPECT_EQ(m.copies.GetCount(), 1);
    EXPECT_EQ(m.copies.GetMemoryOffsetSize(0), 16);
    EXPECT_EQ(m.copies.GetMemoryOffsetSize(1), 0);
    EXPECT_EQ(m.copies.GetMemoryOffsetSize(-1), 0);

    const QStringList lines = controlFixtureLines("copy.tpm");
    CopyBlkModel two;
    // Renaming section 2 to 1 closes the gap, so index 1 now answers 8.
    ASSERT_EQ(two.read(writeDescription(edited(lines, {{"[PrmCopyInfo2]", "[PrmCopyInfo1]"}}))), 1);
    EXPECT_EQ(two.copies.GetCount(), 2);
    EXPECT_EQ(two.copies.GetMemoryOffsetSize(1), 8);
    EXPECT_EQ(two.copies.GetMemoryOffsetSize(5), 0);
}

TEST(CCopyBlkInfoTest, ASectionThatFailsEndsTheRun)
{
    // With sections 0 and 1 both present, a count of 0 shows that a failing section 0 also hides
    // section 1. The last case keeps both records but no offset for record 0.
    const QStringList lines = edited(controlFixtureLines("copy.tpm"), {{"[PrmCopyInfo2]", "[PrmCopyInfo1]"}});
    const struct {
        const char* what;
        QList<QPair<QString, QString>> changes;
        int count;
        int offset0;
    } cases[] = {
        {"no blk_size in section 0", {{"blk_size=2", ""}}, 0, 0},
        {"a block type without address", {{"1=0,110000", "1=1,110000"}}, 0, 0},
        {"a missing trigger value", {{"trigger1=1", ""}}, 0, 0},
        {"a memory block after no block row", {{"blk_size=2", "blk_size=0"}}, 0, 0},
        {"an offset without a maximum", {{"MemoryMaxSize=1000", ""}}, 2, 0},
    };
    for (const auto& c : cases) {
        CopyBlkModel m;
        ASSERT_EQ(m.read(writeDescription(edited(lines, c.changes))), 1) << c.what;
        EXPECT_EQ(m.copies.GetCount(), c.count) << c.what;
        EXPECT_EQ(m.copies.GetMemoryOffsetSize(0), c.offset0) << c.what;
    }
}

TEST(CCopyBlkInfoTest, ASecondBuildEqualsTheFirst)
{
    CopyBlkModel m;
    ASSERT_EQ(m.read(controlFixture("copy.tpm")), 1);
    // A rebuild replaces the records: the count stays 1 instead of growing to 2.
    ASSERT_EQ(m.copies.MakeList(controlFixture("copy.tpm")), 1);
    EXPECT_EQ(m.copies.GetCount(), 1);
    // A missing file leaves an empty list and still answers 1.
    EXPECT_EQ(m.copies.MakeList(controlFixture("no-such.tpm")), 1);
    EXPECT_EQ(m.copies.GetCount(), 0);
}
