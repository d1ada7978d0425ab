/*
 * Checks how port identities are given out, stored and found again. ListedPorts supplies fixed
 * port lists, its base class pairs the ports with QUuids and keeps the pairs in QSettings, and the
 * fixture reads or prepares that store directly. Creating a second accessor on the same store
 * stands for a restart of the program. The last test uses the platform's own accessor on virtual
 * endpoints.
 */
#include "transport/UniIMIDIPortAccessor.h"
#include "transport/MacIMIDIPortAccessor.h"

#include "platform/coremidi/CoreMIDI.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

const QString kDomain = QStringLiteral("veldra.test");

// The ports a platform would list, fixed by the test.
class ListedPorts : public UniIMIDIPortAccessor {
public:
    ListedPorts(const QString& product, QStringList inputs, QStringList outputs)
        : UniIMIDIPortAccessor(kDomain, product), m_inputs(std::move(inputs)), m_outputs(std::move(outputs))
    {
        // Called here and not left to the base constructor, because the overrides can be reached,
        // and the two lists exist, only once the base is constructed.
        init();
    }
    QString identifierForIndex(int index, bool output) const override
    {
        // Indexes start at 0 while entry texts count from 1, so Keys at index 0 becomes 1;Keys. An
        // index out of range gives a null string.
        return (output ? m_outputs : m_inputs).value(index);
    }
    int getNumberOfPlugs(bool output) const override { return int((output ? m_outputs : m_inputs).size()); }

private:
    QStringList m_inputs;
    QStringList m_outputs;
};

class PortAccessor : public testing::Test {
protected:
    // The test name serves as the application name, so the tests do not share a settings file.
    QString product = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());

    QStringList stored(const char* key) const
    {
        const QSettings settings(QSettings::IniFormat, QSettings::UserScope, kDomain, product);
        return settings.value(QString::fromLatin1(key)).toStringList();
    }
    void store(const char* key, const QStringList& value) const
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, kDomain, product);
        settings.setValue(QString::fromLatin1(key), value);
    }
};

TEST_F(PortAccessor, IdentitiesSurviveARestart)
{
    auto* first = new ListedPorts(product, {"Keys", "Pads"}, {"Synth"});
    const QMap<QUuid, QString> inputs = first->plugs(false), outputs = first->plugs(true);
    EXPECT_EQ(QStringList(inputs.values()).size(), 2);
    EXPECT_TRUE(inputs.values().contains(QStringLiteral("2;Pads")));
    first->Release();

    const QStringList names = stored("/preferences/SystemPorts/Input/portNames");
    const QStringList ids = stored("/preferences/SystemPorts/Input/portIds");
    ASSERT_EQ(names.size(), 2);
    ASSERT_EQ(ids.size(), 2);
    // Names and ids are parallel lists: the position of 1;Keys among the names selects its id.
    EXPECT_EQ(inputs.value(QUuid::fromString(ids.at(names.indexOf("1;Keys")))), QStringLiteral("1;Keys"));
    EXPECT_EQ(stored("/preferences/SystemPorts/Output/portNames"), QStringList{"1;Synth"});
    EXPECT_EQ(stored("/preferences/SystemPorts/Output/portIds"), QStringList{outputs.firstKey().toString()});

    auto* second = new ListedPorts(product, {"Keys", "Pads"}, {"Synth"});
    EXPECT_EQ(second->plugs(false), inputs);
    EXPECT_EQ(second->plugs(true), outputs);
    second->Release();
    EXPECT_EQ(stored("/preferences/SystemPorts/Input/portNames"), names);
    EXPECT_EQ(stored("/preferences/SystemPorts/Input/portIds"), ids);
}

TEST_F(PortAccessor, RenamedPortGetsNewIdentityAndOldEntriesStay)
{
    auto* first = new ListedPorts(product, {"Keys"}, {});
    const QUuid before = first->plugs(false).firstKey();
    first->Release();
    auto* second = new ListedPorts(product, {"Keyboard"}, {});
    const QUuid after = second->plugs(false).firstKey();
    second->Release();

    EXPECT_NE(before, after);
    // Port 1 keeps its number but changes its text, and the identity follows the text. The new
    // pair goes to the end of both lists, so their positions keep matching.
    EXPECT_EQ(stored("/preferences/SystemPorts/Input/portNames"), (QStringList{"1;Keys", "1;Keyboard"}));
    EXPECT_EQ(stored("/preferences/SystemPorts/Input/portIds"), (QStringList{before.toString(), after.toString()}));
}

TEST_F(PortAccessor, DamagedStoreGivesNewOrNullIdentities)
{
    const QUuid kept = QUuid::createUuid();
    // Three names but two ids: the first id is valid, the second does not parse and the third is
    // absent.
    store("/preferences/SystemPorts/Input/portNames", {"1;Keys", "2;Pads", "3;Drums"});
    store("/preferences/SystemPorts/Input/portIds", {kept.toString(), "not an id"});
    auto* accessor = new ListedPorts(product, {"Keys", "Pads", "Drums"}, {});
    const QMap<QUuid, QString> inputs = accessor->plugs(false);
    accessor->Release();

    ASSERT_EQ(inputs.size(), 3);
    EXPECT_EQ(inputs.value(kept), QStringLiteral("1;Keys"));
    // An id that does not parse leaves its port with the null identity, while a missing id is
    // replaced by a new one.
    EXPECT_EQ(inputs.value(QUuid()), QStringLiteral("2;Pads"));
    const QUuid drums = inputs.key(QStringLiteral("3;Drums"));
    EXPECT_FALSE(drums.isNull());
    EXPECT_NE(drums, kept);
}

TEST_F(PortAccessor, LookUpByIdentifierAndByIdentity)
{
    auto* accessor = new ListedPorts(product, {"Both", "Keys"}, {"Synth", "Both"});
    const QUuid inputBoth = accessor->plugs(false).key(QStringLiteral("1;Both"));
    const QUuid synth = accessor->plugs(true).key(QStringLiteral("1;Synth"));

    // Both is input 1 and output 2, yet asking with true gives the input's identity, and Synth is
    // found with false. The flag does not limit the search, and the input match comes first.
    EXPECT_EQ(accessor->portIdentity(QStringLiteral("Both"), true), inputBoth);
    EXPECT_EQ(accessor->portIdentity(QStringLiteral("Synth"), false), synth);
    EXPECT_TRUE(accessor->portIdentity(QStringLiteral("Nowhere"), false).isNull());
    EXPECT_EQ(accessor->portName(synth), QStringLiteral("1;Synth"));
    EXPECT_EQ(accessor->portName(QUuid::createUuid()), QStringLiteral("<unknown port name>"));
    EXPECT_EQ(accessor->numberOfPlugs(false), 2);
    EXPECT_EQ(accessor->numberOfPlugs(true), 2);
    accessor->Release();
}

// The platform accessor lists the in-process endpoints, which come first.
TEST_F(PortAccessor, PlatformPortsAreNamedAndTagged)
{
    MIDIClientRef client = 0;
    ASSERT_EQ(MIDIClientCreate("Device", &client), noErr);
    MIDIEndpointRef nameless = 0, named = 0;
    ASSERT_EQ(MIDISourceCreate(client, "", &nameless), noErr);
    ASSERT_EQ(MIDIDestinationCreate(
                  client, "Synth In", [](const MIDIPacketList*, void*, void*) {}, nullptr, &named),
              noErr);

    IMIDIPortAccessor* accessor = MIDIPortAccessor(kDomain, product);
    EXPECT_TRUE(accessor->plugs(false).values().contains(QStringLiteral("1;Port #1<[Inp]>")));
    EXPECT_TRUE(accessor->plugs(true).values().contains(QStringLiteral("1;Synth In<[Out]>")));
    // The machine may have further ports, so the count is compared with the system's own and the
    // entries above are looked up with contains().
    EXPECT_EQ(accessor->numberOfPlugs(false), int(MIDIGetNumberOfSources()));
    accessor->Release();
    MIDIClientDispose(client);
}

} // namespace
