/*
 * Checks how voice names are stored, read back, made unique and carried along when voices are
 * initialised, copied or moved. NamesModel wraps a VoiceModel built from the names fixture or from
 * an edited variant of it, and read() must succeed before the tests use its CDizMem. Tests then
 * write names through SetVoiceName, let CDizMem work on them, and compare either GetVoiceName's
 * answer or the raw bytes of the voice image. Voices are numbered 0 to 4, so 5 serves as the first
 * number out of range.
 */
#include "core/voicememory/CDizMem.h"

#include "tests/core/voicememory/VoiceMemoryFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr short kNames = 0;
using Edits = QList<QPair<QByteArray, QByteArray>>;

// The names fixture, or one of its variants.
class NamesModel {
public:
    explicit NamesModel(const Edits& edits = {})
        : model(edits.isEmpty() ? fixture("names.tpm") : variant("names.tpm", edits))
    {
    }

    bool read() { return model.read() == 1; }

    // Copies raw bytes from the start of the voice image, so padding and terminator show up that
    // GetVoiceName would strip. A length above 10 reaches past the name into the next parameter.
    // The image pointer is not checked, so the voice must exist.
    QByteArray field(short voice, int length = 10)
    {
        int size = 0;
        const unsigned char* image = model.mem.GetVoiceMem(kNames, voice, &size);
        return QByteArray(reinterpret_cast<const char*>(image), length);
    }

    // The position in the list is the voice number; voices beyond the end of the list keep the
    // name they had.
    void name(const std::vector<QString>& names)
    {
        for (size_t v = 0; v < names.size(); ++v)
            model.mem.SetVoiceName(kNames, short(v), names[v]);
    }

    QStringList names()
    {
        QStringList all;
        for (short v = 0; v < 5; ++v)
            all << model.mem.GetVoiceName(kNames, v);
        return all;
    }

    VoiceModel model;
    CDizMem& mem = model.mem;
};

const Edits kZeroTerminator = {{"terminator=32", "terminator=0"}};

TEST(CDizMemNamesTest, StoredNamesFollowLengthAndTerminator)
{
    NamesModel zero(kZeroTerminator);
    NamesModel blank;
    ASSERT_TRUE(zero.read());
    ASSERT_TRUE(blank.read());

    // The name field is 10 bytes. With terminator 0, "Pad" is stored as 50 61 64, then 00, then
    // six spaces; with terminator 32 it is followed by seven spaces. Trailing spaces are lost on
    // reading, so "Pad   " returns as "Pad". Twelve characters are cut to ten, and a full field
    // then holds no terminator at all.
    struct Case {
        NamesModel* model;
        QString written;
        QByteArray stored;
        QString read;
    } const cases[] = {
        {&zero, QStringLiteral("Pad"), bytes("50616400202020202020"), QStringLiteral("Pad")},
        {&blank, QStringLiteral("Pad   "), QByteArray("Pad       "), QStringLiteral("Pad")},
        {&blank, QStringLiteral("Twelve chars"), QByteArray("Twelve cha"), QStringLiteral("Twelve cha")},
        {&zero, QStringLiteral("Twelve chars"), QByteArray("Twelve cha"), QStringLiteral("Twelve cha")},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.model->mem.SetVoiceName(kNames, 1, c.written), 1) << c.written.toStdString();
        EXPECT_EQ(c.model->field(1), c.stored) << c.written.toStdString();
        EXPECT_EQ(c.model->mem.GetVoiceName(kNames, 1), c.read);
    }
    // The byte after the field is the next parameter's, untouched.
    EXPECT_EQ(blank.field(1, 11).at(10), zero.field(1, 11).at(10));

    // Unknown categories and voice numbers past the last are refused with 0 when writing and give
    // an empty name when reading.
    EXPECT_EQ(blank.mem.SetVoiceName(1, 0, QStringLiteral("x")), 0);
    EXPECT_EQ(blank.mem.SetVoiceName(kNames, 5, QStringLiteral("x")), 0);
    EXPECT_TRUE(blank.mem.GetVoiceName(-1, 0).isEmpty());
}

TEST(CDizMemNamesTest, TakenNamesGetTheFirstFreeNumber)
{
    NamesModel names;
    ASSERT_TRUE(names.read());
    names.name({QStringLiteral("Piano"),
                QStringLiteral("piano  1"),
                QStringLiteral("a"),
                QStringLiteral("b"),
                QStringLiteral("c")});

    // The answer is a found flag, not a voice number: "PIANO" matches voice 0 without regard to
    // case and gives 1. The last argument names a voice to leave out, so with voice 0 skipped no
    // other voice is called "Piano" and the answer is 0.
    EXPECT_EQ(names.mem.FindVoiceName(kNames, QStringLiteral("PIANO"), -1), 1);
    EXPECT_EQ(names.mem.FindVoiceName(kNames, QStringLiteral("Piano"), 0), 0);
    QString name = QStringLiteral("Piano");
    // The name is passed by reference and rewritten. "piano  1" already takes number 1, again
    // regardless of case, so the first free number is 2.
    ASSERT_EQ(names.mem.ChangeVoiceName(kNames, name, 10), 1);
    EXPECT_EQ(name, QStringLiteral("Piano  2"));

    name = QStringLiteral("GrandPiano");
    // No voice holds "GrandPiano", yet a number is still added. Two spaces and a digit need three
    // characters, so the base is cut to seven to stay within 10.
    ASSERT_EQ(names.mem.ChangeVoiceName(kNames, name, 10), 1);
    EXPECT_EQ(name, QStringLiteral("GrandPi  1"));

    NamesModel duplicates(Edits{{"name_duplicate=0", "name_duplicate=1"}});
    ASSERT_TRUE(duplicates.read());
    duplicates.name({QStringLiteral("Piano"), QStringLiteral("Piano")});
    // Where the category allows duplicates, the search reports 0 even though two voices are called
    // "Piano".
    EXPECT_EQ(duplicates.mem.FindVoiceName(kNames, QStringLiteral("Piano"), -1), 0);
}

TEST(CDizMemNamesTest, CopiedAndInitialisedVoicesGetUniqueNames)
{
    NamesModel names(Edits{{"100000,10,0", "100000,12,0"}});
    ASSERT_TRUE(names.read());
    names.name({QStringLiteral("Init Voice"),
                QStringLiteral("b"),
                QStringLiteral("c"),
                QStringLiteral("d"),
                QStringLiteral("e")});
    // With false the initial voice is taken from voice 0, so this has to follow the naming;
    // otherwise the initial voice would not carry "Init Voice".
    names.mem.SetInitVoiceData(false);

    ASSERT_EQ(names.mem.InitVoiceMem(kNames, 1), 1);
    // The shortened "Init Voi" differs from voice 0's "Init Voice", so it needs no number. The
    // next voice initialised finds "Init Voi" in voice 1 and becomes "Init Voi  1".
    EXPECT_EQ(names.mem.GetVoiceName(kNames, 1), QStringLiteral("Init Voi"));
    ASSERT_EQ(names.mem.InitVoiceMem(kNames, 2), 1);
    EXPECT_EQ(names.mem.GetVoiceName(kNames, 2), QStringLiteral("Init Voi  1"));
    EXPECT_EQ(names.mem.InitVoiceMem(kNames, 5), 0);

    const QByteArray source = names.field(3, 16);
    ASSERT_EQ(names.mem.CopyVoiceMem(kNames, reinterpret_cast<const unsigned char*>(source.constData()), kNames, 4), 1);
    // Voice 3 still holds "d", so its copy has to take a number.
    EXPECT_EQ(names.mem.GetVoiceName(kNames, 4), QStringLiteral("d  1"));
    EXPECT_EQ(names.mem.CopyVoiceMem(kNames, reinterpret_cast<const unsigned char*>(source.constData()), kNames, 5), 0);
}

TEST(CDizMemNamesTest, MovesShiftRunsAndRefuseBadArguments)
{
    // The target counts positions before the run is taken out: moving two voices from 1 to 4 puts
    // them in front of "fifth", and target 5 means after the last voice. A target inside the run,
    // as in 1 to 2 with two voices, succeeds and changes nothing. Refused are a negative start or
    // target, a count of 0, a run past the end (4 + 2 > 5) and a target above 5; the order then
    // stays as it was.
    struct Case {
        int from, to, count, answer;
        QStringList order;
    } const cases[] = {
        {1, 4, 2, 1, {"first", "fourth", "second", "third", "fifth"}},
        {3, 0, 1, 1, {"fourth", "first", "second", "third", "fifth"}},
        {1, 2, 2, 1, {"first", "second", "third", "fourth", "fifth"}},
        {0, 5, 1, 1, {"second", "third", "fourth", "fifth", "first"}},
        {-1, 3, 1, 0, {"first", "second", "third", "fourth", "fifth"}},
        {1, 3, 0, 0, {"first", "second", "third", "fourth", "fifth"}},
        {4, 0, 2, 0, {"first", "second", "third", "fourth", "fifth"}},
        {1, 6, 1, 0, {"first", "second", "third", "fourth", "fifth"}},
        {1, -1, 1, 0, {"first", "second", "third", "fourth", "fifth"}},
    };
    for (const Case& c : cases) {
        // Moves change the order, so every case starts from a fresh model.
        NamesModel names;
        ASSERT_TRUE(names.read());
        names.name({QStringLiteral("first"),
                    QStringLiteral("second"),
                    QStringLiteral("third"),
                    QStringLiteral("fourth"),
                    QStringLiteral("fifth")});
        EXPECT_EQ(names.mem.MoveVoiceMem(kNames, c.from, c.to, c.count), c.answer) << c.from << c.to << c.count;
        EXPECT_EQ(names.names(), c.order) << c.from << c.to << c.count;
    }
    NamesModel names;
    ASSERT_TRUE(names.read());
    EXPECT_EQ(names.mem.MoveVoiceMem(1, 0, 1, 1), 0);
}

} // namespace
