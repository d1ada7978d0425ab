/*
 * Checks how a MemApi keeps the proxy, the preferences and the client services given to
 * MAPI_associate, and how the values in them travel on. Association takes the device number and
 * the channel from the preferences into the library's hub. MAPI_setPortsFromPreferences then fills
 * preferences that read as empty or zero from the stored editor settings and passes the results to
 * the proxy and the hub. Those settings outlive a test, so the fixture clears them in TearDown.
 */
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "memapi/PreferenceIds.h"
#include "tests/core/memapi/MemApiFixtures.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "utilities/EditorSettings.h"

#include <QSet>
#include <QUuid>

namespace {

using namespace NS_Preferences;
namespace Keys = NS_Utilities::EditorSettingsKeys;

// Preferences that remember which numbers were read.
class ReadRecordingPrefs : public FakePrefs {
public:
    QVariant getProperty(int id) const override
    {
        // Noted before the lookup, whether or not the property is set, so an empty set proves that
        // nothing was asked for.
        read.insert(id);
        return FakePrefs::getProperty(id);
    }
    // Mutable because getProperty is const in the base class and must stay so to override it.
    mutable QSet<int> read;
};

const QUuid kPort = QUuid::fromString(QStringLiteral("{6f1d2a4e-1111-4a2b-9c3d-0123456789ab}"));

struct Ports : MemApiTest {
    void TearDown() override { NS_Utilities::editorSettings()->clear(); }

    CPrmCtrl& hub() { return *api->memory()->GetLibraryPrmCtrl(); }

    MemApi api;
    RecordingProxy proxy;
    ReadRecordingPrefs prefs;
    FakeClientServices cs;
};

TEST_F(Ports, AssociationGivesTheHubThePortTheDeviceNumberAndTheChannel)
{
    // 260 is 0x104, of which the hub keeps the low part, 4. Of the channel 0x13 it keeps the low
    // four bits, 3.
    prefs.setProperty(kDeviceNumber, 260);
    prefs.setProperty(kMidiChannel, 0x13);
    EXPECT_EQ(api->MAPI_associate(&proxy, &prefs, 0, &cs), S_OK);
    EXPECT_EQ(api->MAPI_ioProxy(0), &proxy);
    EXPECT_EQ(api->MAPI_prefs(), &prefs);
    EXPECT_EQ(api->MAPI_cs(), &cs);
    EXPECT_EQ(hub().GetDeviceNumber(), 4);
    EXPECT_EQ(hub().GetMidiCh(), 3);
    EXPECT_EQ(hub().MIDI(0), &proxy);
    EXPECT_TRUE(prefs.getProperty(kPresetLoaded).isValid());
}

TEST_F(Ports, AnUnknownIndexKeepsOnlyTheClientServices)
{
    // The index is refused after the client services were taken but before the proxy or the
    // preferences were kept or read.
    EXPECT_EQ(api->MAPI_associate(&proxy, &prefs, 2, &cs), E_INVALIDARG);
    EXPECT_EQ(api->MAPI_cs(), &cs);
    EXPECT_EQ(api->MAPI_ioProxy(0), nullptr);
    EXPECT_EQ(api->MAPI_ioProxy(2), nullptr);
    EXPECT_EQ(api->MAPI_prefs(), nullptr);
    EXPECT_TRUE(prefs.read.isEmpty());
}

TEST_F(Ports, DetachingReadsNoPreference)
{
    api->MAPI_associate(&proxy, &prefs, 0, &cs);
    // The association above has read preferences itself; without this the check at the end would
    // see those reads.
    prefs.read.clear();
    EXPECT_EQ(api->MAPI_associate(nullptr, nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(api->MAPI_ioProxy(0), nullptr);
    EXPECT_EQ(api->MAPI_prefs(), nullptr);
    // A null client services argument leaves the earlier one in place, while a null proxy and null
    // preferences do replace theirs.
    EXPECT_EQ(api->MAPI_cs(), &cs);
    EXPECT_EQ(hub().MIDI(0), nullptr);
    EXPECT_TRUE(prefs.read.isEmpty());
    EXPECT_FALSE(api->connected_port(0, 0));
}

TEST_F(Ports, WritesThroughTheDeviceProxyOnly)
{
    // A MIDI note-on on the first channel. The first write has no proxy yet and still answers
    // S_OK; the single recorded message is the second write.
    const char note[] = {char(0x90), 0x3C, 0x64};
    EXPECT_EQ(api->MAPI_writeMIDI(note, 3), S_OK);
    api->MAPI_associate(&proxy, &prefs, 0, nullptr);
    EXPECT_EQ(api->MAPI_writeMIDI(note, 3), S_OK);
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray(note, 3)});
    alignas(8) const char hostMessage[64] = {};
    EXPECT_EQ(api->MAPI_MPNotify(*reinterpret_cast<const tagMPMSG*>(hostMessage)), S_FALSE);
    EXPECT_EQ(api->MAPI_setIncomingMidiMsgParamChangeHandle(nullptr), S_OK);
}

TEST_F(Ports, AnEmptyPortPreferenceTakesTheSettingAndOpensThatPort)
{
    api->MAPI_associate(&proxy, &prefs, 0, nullptr);
    // A null QUuid prints as a braced string of zeros, not as an empty string, and it must count
    // as no port too.
    prefs.setProperty(kInputPort, QUuid().toString());
    prefs.setProperty(kInputPortName, QStringLiteral("kept"));
    NS_Utilities::editorSettings()->setValue(QLatin1String(Keys::kInGuid), kPort.toString());
    EXPECT_EQ(api->MAPI_setPortsFromPreferences(), S_OK);
    EXPECT_EQ(prefs.getProperty(kInputPort).toString(), kPort.toString());
    EXPECT_EQ(prefs.getProperty(kOutputPort).toString(), QUuid().toString());
    EXPECT_EQ(proxy.portIdentity(0), kPort);
    EXPECT_TRUE(proxy.portIdentity(1).isNull());
    // The recording proxy is no port directory: no name is found, the old one stays.
    EXPECT_EQ(prefs.getProperty(kInputPortName).toString(), QStringLiteral("kept"));
    EXPECT_TRUE(api->connected_port(0, 0));
    EXPECT_FALSE(api->connected_port(0, 1));
    EXPECT_FALSE(api->connected_port(1, 0));
}

TEST_F(Ports, TheSettingsFillOnlyPreferencesThatReadZero)
{
    const std::unique_ptr<QSettings> settings = NS_Utilities::editorSettings();
    settings->setValue(QLatin1String(Keys::kConsoleID), 7);
    settings->setValue(QLatin1String(Keys::kDumpTransmitInterval), 55);
    settings->setValue(QLatin1String(Keys::kMidiCh), 0x12);
    // The settings object lives until the test ends, so the values are written out here rather
    // than when it is destroyed.
    settings->sync();
    api->MAPI_associate(&proxy, &prefs, 0, nullptr);

    // 3 is not zero and wins over the setting 7, while the interval 0 gives way to 55. The channel
    // preference receives the whole 0x12, the hub its low four bits, 2.
    prefs.setProperty(kDeviceNumber, 3);
    prefs.setProperty(kTransmitInterval, 0);
    EXPECT_EQ(api->MAPI_setPortsFromPreferences(), S_OK);
    EXPECT_EQ(prefs.getProperty(kDeviceNumber).toInt(), 3);
    EXPECT_EQ(hub().GetDeviceNumber(), 3);
    EXPECT_EQ(prefs.getProperty(kTransmitInterval).toInt(), 55);
    EXPECT_EQ(prefs.getProperty(kMidiChannel).toInt(), 0x12);
    EXPECT_EQ(hub().GetMidiCh(), 2);

    // Once the preference reads zero again, the same stored 7 is taken, by the preference and the
    // hub alike.
    prefs.setProperty(kDeviceNumber, 0);
    EXPECT_EQ(api->MAPI_setPortsFromPreferences(), S_OK);
    EXPECT_EQ(prefs.getProperty(kDeviceNumber).toInt(), 7);
    EXPECT_EQ(hub().GetDeviceNumber(), 7);
}

TEST_F(Ports, WithoutPreferencesNothingChanges)
{
    api->MAPI_associate(&proxy, nullptr, 0, nullptr);
    EXPECT_EQ(api->MAPI_setPortsFromPreferences(), E_UNEXPECTED);
    EXPECT_TRUE(proxy.portIdentity(0).isNull());
}

} // namespace
