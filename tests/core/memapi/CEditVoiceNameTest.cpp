/*
 * Checks how a ten-character voice name is read from and written to single parameters, one per
 * character, for three kinds of voice. The fixture fills a fake memory with these characters;
 * observe() binds a notifier to each of them and to the receiver's slot for the kind, after which
 * read() and write() work. The tests compare the names, the memory and the slot calls.
 */
#include "core/memapi/CEditVoiceName.h"

#include "tests/memapi/MemApiTestFixture.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace {

// The document's three name slots, counted per kind.
class NameReceiver : public QObject {
    Q_OBJECT
public slots:
    void voiceNameChangedNormal(int) { ++calls[CEditVoiceName::kNormal]; }
    void voiceNameChangedDrum(int) { ++calls[CEditVoiceName::kDrum]; }
    void voiceNameChangedPlugin(int) { ++calls[CEditVoiceName::kPlugin]; }

public:
    int calls[CEditVoiceName::kKindCount] = {};
};

struct KindAddress {
    const char* name;
    short element;
    // A minimum above 0 is a character that may not be 0: it is padded with blanks.
    int minimum;
};
// Looked up by kind number, so the rows must stand in the order of the kind constants.
const KindAddress kKinds[CEditVoiceName::kKindCount] = {
    {"kNormalCommonExtra/kNrmComVoiceName", 0x10, 0},
    {"kDrumCommonExtra/kDrmComVoiceName", 0x11, 0x20},
    {"kPluginCommonExtra/kPlgComVoiceName", 0x12, 0},
};

} // namespace

// The ten name characters of each kind in a fake memory, each holding 'x'.
class CEditVoiceNameTest : public MemApiTest {
protected:
    void SetUp() override
    {
        MemApiTest::SetUp();
        for (const KindAddress& kind : kKinds) {
            // Names count from 1 and addresses from 0: index 0 is kNrmComVoiceName1, index 9
            // kNrmComVoiceName10.
            for (short i = 0; i < CEditVoiceName::kLength; ++i)
                api->addName(QLatin1String(kind.name) + QString::number(i + 1), kind.element, i);
        }
        for (int kind = 0; kind < CEditVoiceName::kKindCount; ++kind)
            store(kind, QByteArray(CEditVoiceName::kLength, 'x'));
    }

    // Needs kLength characters, since at() must stay inside the array. Storing at the same address
    // again replaces the value, on which the tests rely between cases.
    void store(int kind, const QByteArray& characters)
    {
        for (short i = 0; i < CEditVoiceName::kLength; ++i)
            api->addParam(kKinds[kind].element, i, 0, kKinds[kind].minimum, 127, characters.at(i));
    }
    QByteArray stored(int kind) const
    {
        QByteArray characters;
        for (short i = 0; i < CEditVoiceName::kLength; ++i)
            characters.append(char(api->value(kKinds[kind].element, i, 0)));
        return characters;
    }

    // Declared before name and so destroyed after it: the notifiers are children of the receiver
    // and still exist while name goes.
    NameReceiver receiver;
    CEditVoiceName name;
};

TEST_F(CEditVoiceNameTest, ANameEndsAtAZeroAndLosesTheBlanksThatPadIt)
{
    ASSERT_TRUE(name.observe(*api, &receiver));
    struct Case {
        // The cases state the length 10, because the first zero would otherwise end the array.
        QByteArray stored;
        const char* name;
    } const cases[] = {
        {QByteArray("Pad\0\0\0\0\0\0\0", 10), "Pad"},
        {QByteArray("Pad       ", 10), "Pad"},
        {QByteArray("Grand Pno1", 10), "Grand Pno1"},
        {QByteArray("A\0Bcdefghi", 10), "A"},
        {QByteArray("  Lead\0\0\0\0", 10), "  Lead"},
    };
    for (const Case& c : cases) {
        // Stored after observe(), so read() must give the characters as they are now and not as
        // they were when bound.
        store(CEditVoiceName::kDrum, c.stored);
        EXPECT_EQ(name.read(CEditVoiceName::kDrum), QLatin1String(c.name)) << c.name;
    }
}

// Each case binds afresh: a notifier writes only what differs from the value it last saw.
TEST_F(CEditVoiceNameTest, AWrittenNameReplacesEveryOldCharacter)
{
    struct Case {
        // 7 is no kind, and its case shows that write() then falls back to the normal voice.
        int kind;
        const char* name;
        int written; // the kind whose characters change
        QByteArray stored;
    } const cases[] = {
        {CEditVoiceName::kNormal, "Pad", CEditVoiceName::kNormal, QByteArray("Pad\0\0\0\0\0\0\0", 10)},
        // Characters that may not be 0 take the blank.
        {CEditVoiceName::kDrum, "Pad", CEditVoiceName::kDrum, QByteArray("Pad       ", 10)},
        {CEditVoiceName::kPlugin, "Eleven Char", CEditVoiceName::kPlugin, QByteArray("Eleven Cha", 10)},
        {7, "Hi", CEditVoiceName::kNormal, QByteArray("Hi\0\0\0\0\0\0\0\0", 10)},
    };
    for (const Case& c : cases) {
        // Puts the three kinds back to 'x', so that leftovers of an old name and writes to a wrong
        // kind both show.
        for (int kind = 0; kind < CEditVoiceName::kKindCount; ++kind)
            store(kind, QByteArray(CEditVoiceName::kLength, 'x'));
        NameReceiver caseReceiver;
        CEditVoiceName caseName;
        ASSERT_TRUE(caseName.observe(*api, &caseReceiver));
        caseName.write(QLatin1String(c.name), c.kind);
        for (int kind = 0; kind < CEditVoiceName::kKindCount; ++kind) {
            EXPECT_EQ(stored(kind), kind == c.written ? c.stored : QByteArray(CEditVoiceName::kLength, 'x'))
                << c.name << " kind " << kind;
        }
    }
}

TEST_F(CEditVoiceNameTest, NotifiersAreBoundOnceEachToTheSlotOfItsKind)
{
    EXPECT_FALSE(name.observed());
    EXPECT_TRUE(name.read(CEditVoiceName::kNormal).isNull());
    name.write(QStringLiteral("Pad"), CEditVoiceName::kNormal);
    EXPECT_TRUE(api->writes().isEmpty());

    ASSERT_TRUE(name.observe(*api, &receiver));
    // A second call is refused and adds nothing: 3 kinds of 10 characters still make 30 notifiers.
    EXPECT_FALSE(name.observe(*api, &receiver));
    const QList<QObject*> notifiers = receiver.findChildren<QObject*>();
    EXPECT_EQ(notifiers.size(), CEditVoiceName::kKindCount * CEditVoiceName::kLength);
    for (int kind = 0; kind < CEditVoiceName::kKindCount; ++kind) {
        EXPECT_TRUE(name.complete(kind));
        // Calls are compared with this count, because binding or an earlier round may already have
        // raised it.
        const int before[] = {receiver.calls[0], receiver.calls[1], receiver.calls[2]};
        // Both the Q and the padding differ from the stored 'x', so there is something to write.
        // How many calls follow isn't fixed, just that this kind gets some and the others none.
        name.write(QStringLiteral("Q"), kind);
        for (int other = 0; other < CEditVoiceName::kKindCount; ++other)
            EXPECT_EQ(receiver.calls[other] > before[other], other == kind) << kind << " told " << other;
    }
}

#include "CEditVoiceNameTest.moc"
