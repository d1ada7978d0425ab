/*
 * Checks how CMidiFormat turns the MIDI types and format templates of a description into records,
 * and which descriptions it refuses. The refusal tests start from a valid one-template description
 * and change or remove a single line, so the failure can only come from that line.
 */
#include "core/description/CMidiFormat.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <gtest/gtest.h>

TEST(CMidiFormatTest, ReadsTypesAndTemplates)
{
    CMidiFormat formats;
    ASSERT_EQ(formats.MakeList(fixture("blocks.tpm")), 1);
    ASSERT_EQ(formats.GetMidiTypeSize(), 2);
    const MIDI_TYPE type1 = formats.GetMidiTypeInfo(1);
    EXPECT_EQ(type1.paramChange, 1);
    EXPECT_EQ(type1.bulkDump, 1);

    const MIDI_FRMT param = formats.GetMidiFrmtInfo(0);
    EXPECT_EQ(param.format, bytes("F07E00060100"));
    EXPECT_EQ(param.formatLen, 6);
    EXPECT_EQ(param.device_num_pos, 2);
    EXPECT_EQ(param.byte_count_pos, -1);
    EXPECT_EQ(param.adrs_pos, 4);
    EXPECT_EQ(param.checksumStart, 5);
    // Only the low 8 bits are kept: 300 - 256 = 44.
    EXPECT_EQ(param.checksumEnd, 44); // 300 cut to a byte
    EXPECT_EQ(param.data_pos, 0);
    EXPECT_EQ(formats.GetAdrLen(0), 3);

    const MIDI_FRMT short3 = formats.GetMidiFrmtInfo(1);
    EXPECT_EQ(short3.format, bytes("F07E7E"));
    EXPECT_EQ(short3.kind, 3);
    EXPECT_TRUE(short3.modify_flag);
    EXPECT_EQ(short3.data_pos, 2);
    EXPECT_EQ(formats.GetAdrLen(1), 0);
    // Types the description does not define have no address.
    EXPECT_EQ(formats.GetAdrLen(2), 0);
    EXPECT_EQ(formats.GetAdrLen(-1), 0);
}

TEST(CMidiFormatTest, AdrLenComesFromTheParameterChangeTemplate)
{
    QStringList lines = oneTemplate();
    lines[3] = "1=1,0,0,0"; // type 1 changes with template 1 (no address), dumps with template 0
    CMidiFormat formats;
    ASSERT_EQ(formats.MakeList(writeDescription(lines)), 1);
    // Template 1 has no address, so the length is 0. A length taken from the dump template would
    // belong to template 0 instead.
    EXPECT_EQ(formats.GetAdrLen(1), 0);
}

TEST(CMidiFormatTest, MissingRequiredKeyFails)
{
    for (const QString& key :
         {QStringLiteral("adrsLen=3"), QStringLiteral("1=1,1,1,1"), QStringLiteral("midi_type=0")}) {
        // A fresh copy for each key, so that just one line is missing at a time. If the text
        // matched no line, nothing would be removed and the check below would fail.
        QStringList lines = oneTemplate();
        lines.removeOne(key);
        CMidiFormat formats;
        EXPECT_EQ(formats.MakeList(writeDescription(lines)), 0) << qPrintable(key);
    }
    CMidiFormat missing;
    EXPECT_EQ(missing.MakeList(fixture("does-not-exist.tpm")), 0);
}

TEST(CMidiFormatTest, TypeCountLargerThanTheFileFails)
{
    QStringList lines = oneTemplate();
    // A count that a file this small cannot hold has to make MakeList fail.
    lines[1] = "size=2000000000";
    CMidiFormat formats;
    EXPECT_EQ(formats.MakeList(writeDescription(lines)), 0);
}
