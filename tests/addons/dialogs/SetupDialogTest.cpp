// The setup dialog on the fake document: values from preferences or the
// settings, the host's ports listed and stored, and what OK and Cancel do.
#include "tests/addons/dialogs/SetupDialogFixture.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingPortProxy.h"
#include "widgets/CDial.h"

#include <QGridLayout>
#include <QLabel>

namespace {

namespace Keys = NS_Utilities::EditorSettingsKeys;

// Opens the setup dialog on fakes, changes its lists while it runs, ends it with OK or Cancel and
// then compares three places: the preferences, the editor settings and the port proxy. Values come
// in from the preferences first and from the settings where a preference is zero, and OK writes
// them to both. The settings and the dial mode are shared by the whole process, so the fixture
// resets them around the tests. OK also associates the memory interface anew, which matters to a
// test that runs the dialog twice.
const QUuid kKeys = QUuid::fromString(QStringLiteral("{6a1f7d40-0000-4000-8000-000000000001}"));
const QUuid kSynth = QUuid::fromString(QStringLiteral("{6a1f7d40-0000-4000-8000-000000000002}"));
// Stands for a remembered port: no test puts this identifier in the proxy's port list.
const QUuid kGone = QUuid::fromString(QStringLiteral("{6a1f7d40-0000-4000-8000-00000000000f}"));

// Property numbers under which the preferences hold the input port's name and, below, its
// identifier.
constexpr int kInputName = 11;
constexpr int kInputId = 8;

class SetupDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without this a test would see the values that an earlier test's OK stored, and the cases
        // on fresh settings would depend on the test order.
        NS_Utilities::editorSettings()->clear();
        CDial::setVerticalMode(false);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
    }
    void TearDown() override
    {
        // The proxy, preferences and services are members of the fixture and die after this
        // method, so the interface lets go of them before it is released.
        api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        api->Release();
        CDial::setVerticalMode(false);
    }

    // The dialog must be on the heap: runSetupDialog expects it to have been deleted by the time
    // it returns.
    SetupWrapper* open()
    {
        auto* dialog = new SetupWrapper(nullptr, &cs, nullptr, nullptr, QString());
        dialog->EX_postInitialize(api);
        return dialog;
    }
    // Answers whether the dialog was visible when whileOpen ran. It stays false when the dialog
    // ended without being shown.
    bool run(const std::function<void(SetupWrapper&)>& whileOpen, bool ok = true)
    {
        return runSetupDialog(open(), whileOpen, ok);
    }

    // Created anew for each test and given up through Release() in TearDown, not by delete.
    FakeMemAPI* api = new FakeMemAPI;
    RecordingPortProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
};

TEST_F(SetupDialogTest, APreferenceOfZeroLeavesTheValueToTheSetting)
{
    const struct {
        int preference;
        const char* key;
        int stored;
        const char* list;
        // The first two lists count from one while the stored values count from zero: 5 is shown
        // as "6" and 9 as "10". The interval is stored in milliseconds as it is shown.
        const char* shown;
    } cases[] = {
        {FakePrefs::kDeviceNumber, Keys::kConsoleID, 5, "DeviceNoComboBox", "6"},
        {FakePrefs::kMidiChannel, Keys::kMidiCh, 9, "MIDIChannelComboBox", "10"},
        {FakePrefs::kTransmitInterval, Keys::kDumpTransmitInterval, 50, "DumpIntervalComboBox", "50 ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        prefs.setProperty(c.preference, 0);
        setSetting(c.key, c.stored);
        QString shown;
        // Ends with Cancel, so that this round writes nothing into the preferences or settings the
        // next one reads.
        EXPECT_TRUE(run([&](SetupWrapper& dialog) { shown = setupList(dialog, c.list)->currentText(); }, false));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}

TEST_F(SetupDialogTest, ANonZeroPreferenceWinsAndOkWritesEveryValueToBoth)
{
    // Preferences and settings disagree on purpose (3 against 5, 100 against 20), so the texts
    // shown tell which source was used.
    prefs.setProperty(FakePrefs::kDeviceNumber, 3);
    prefs.setProperty(FakePrefs::kTransmitInterval, 100);
    setSetting(Keys::kConsoleID, 5);
    setSetting(Keys::kDumpTransmitInterval, 20);
    run([](SetupWrapper& dialog) {
        EXPECT_EQ(setupList(dialog, "DeviceNoComboBox")->currentText(), QStringLiteral("4"));
        EXPECT_EQ(setupList(dialog, "DumpIntervalComboBox")->currentText(), QStringLiteral("100 ms"));
        // The one value the user changes. The others must be written too, though they were left as
        // shown.
        setupList(dialog, "MIDIChannelComboBox")->setCurrentIndex(2);
    });
    EXPECT_EQ(prefs.getProperty(FakePrefs::kDeviceNumber).toInt(), 3);
    // The setting held 5 before, so OK has replaced it with the value from the preference.
    EXPECT_EQ(setting(Keys::kConsoleID).toInt(), 3);
    EXPECT_EQ(prefs.getProperty(FakePrefs::kTransmitInterval).toInt(), 100);
    EXPECT_EQ(setting(Keys::kDumpTransmitInterval).toInt(), 100);
    EXPECT_EQ(prefs.getProperty(FakePrefs::kMidiChannel).toInt(), 2);
    EXPECT_EQ(setting(Keys::kMidiCh).toInt(), 2);
    // The memory interface takes the device's port and preferences again,
    // without the window server.
    EXPECT_EQ(api->MAPI_ioProxy(0), &proxy);
    EXPECT_EQ(api->MAPI_prefs(), &prefs);
    EXPECT_EQ(api->MAPI_cs(), nullptr);
}

// A device number from outside that no entry stands for shows the first
// entry, and OK stores what that entry stands for.
TEST_F(SetupDialogTest, ADeviceNumberWithoutAnEntryShowsTheFirstAndOkStoresIt)
{
    // Zero hands over to the setting, and 20 is a number the list has no entry for.
    prefs.setProperty(FakePrefs::kDeviceNumber, 0);
    setSetting(Keys::kConsoleID, 20);
    run([](SetupWrapper& dialog) {
        EXPECT_EQ(setupList(dialog, "DeviceNoComboBox")->currentText(), QStringLiteral("1"));
    });
    EXPECT_EQ(prefs.getProperty(FakePrefs::kDeviceNumber).toInt(), 0);
    // The first entry, "1", stands for 0, so the 20 is overwritten and not kept.
    EXPECT_EQ(setting(Keys::kConsoleID).toInt(), 0);
}

// The list shows the interval the transfers use: fresh settings (nothing
// stored anywhere) and values below 1 stand for the default, and a value
// the list does not offer is shown and kept as it is.
TEST_F(SetupDialogTest, TheIntervalShownIsTheIntervalUsedAndOkKeepsIt)
{
    const struct {
        const char* name;
        int preference;
        const char* shown;
        int stored;
        // Entries in the list: five offered intervals, and a sixth when the current value, such as
        // 25, has to be added.
        int entries;
    } cases[] = {
        {"fresh settings", 0, "30 ms", 30, 5},
        {"negative", -5, "30 ms", 30, 5},
        {"offered", 50, "50 ms", 50, 5},
        {"not offered", 25, "25 ms", 25, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OK in the round before stored its interval in the settings. Left there, it would take
        // the place of the default.
        NS_Utilities::editorSettings()->clear();
        prefs.setProperty(FakePrefs::kTransmitInterval, c.preference);
        run([&](SetupWrapper& dialog) {
            EXPECT_EQ(setupList(dialog, "DumpIntervalComboBox")->currentText(), QLatin1String(c.shown));
            EXPECT_EQ(setupList(dialog, "DumpIntervalComboBox")->count(), c.entries);
        });
        EXPECT_EQ(prefs.getProperty(FakePrefs::kTransmitInterval).toInt(), c.stored);
        EXPECT_EQ(setting(Keys::kDumpTransmitInterval).toInt(), c.stored);
    }
}

TEST_F(SetupDialogTest, WithoutPortsOnlyNotAssignedOrTheRememberedPortIsListed)
{
    QStringList inputs, outputs;
    // Only the output port is remembered, so the input list shows what a fresh start looks like.
    setSetting(Keys::kOutGuid, kGone.toString());
    setSetting(Keys::kOutPort, QStringLiteral("Gone<[Out]>"));
    run(
        [&](SetupWrapper& dialog) {
            inputs = entries(setupList(dialog, "MIDIInComboBox"));
            outputs = entries(setupList(dialog, "MIDIOutComboBox"));
            // The remembered port is selected although the host does not offer it, so the user
            // sees what is missing.
            EXPECT_EQ(setupList(dialog, "MIDIOutComboBox")->currentIndex(), 1);
        },
        false);
    // Nothing is remembered for the input, so no "N/A" entry is added.
    EXPECT_EQ(inputs, QStringList{QStringLiteral("Not Assigned")});
    EXPECT_EQ(outputs, (QStringList{QStringLiteral("Not Assigned"), QStringLiteral("N/A - Gone<[Out]>")}));
    // Without a remembered name the identifier stands in.
    setSetting(Keys::kOutPort, QString());
    run([&](SetupWrapper& dialog) { outputs = entries(setupList(dialog, "MIDIOutComboBox")); }, false);
    EXPECT_EQ(outputs.value(1), QStringLiteral("N/A - ") + kGone.toString());
}

TEST_F(SetupDialogTest, AnInputPortIsShownWithoutItsTagAndStoredWithIt)
{
    // The first argument picks the direction: false sets the input ports, true the output ports.
    proxy.setPorts(false, {{1, QStringLiteral("Keys<[Inp]>"), kKeys}});
    QStringList inputs;
    run([&](SetupWrapper& dialog) {
        inputs = entries(setupList(dialog, "MIDIInComboBox"));
        // Entry 0 is "Not Assigned", so the first port of the host is entry 1.
        setupList(dialog, "MIDIInComboBox")->setCurrentIndex(1);
    });
    EXPECT_EQ(inputs, (QStringList{QStringLiteral("Not Assigned"), QStringLiteral("Keys")}));
    // The full name with its tag is stored, although the list showed "Keys".
    EXPECT_EQ(prefs.getProperty(kInputName).toString(), QStringLiteral("Keys<[Inp]>"));
    EXPECT_EQ(prefs.getProperty(kInputId).toString(), kKeys.toString());
    EXPECT_EQ(setting(Keys::kInPort).toString(), QStringLiteral("Keys<[Inp]>"));
    EXPECT_EQ(setting(Keys::kInGuid).toString(), kKeys.toString());
    // Index 0 is the input and 1 the output. The output list was left on "Not Assigned", so its
    // identity stays null.
    EXPECT_EQ(proxy.portIdentity(0), kKeys);
    EXPECT_TRUE(proxy.portIdentity(1).isNull());
}

TEST_F(SetupDialogTest, TheCurrentPortIsSelectedAndNotAssignedClearsIt)
{
    proxy.setPorts(false, {{1, QStringLiteral("Keys<[Inp]>"), kKeys}, {2, QStringLiteral("Synth"), kSynth}});
    // Only the identifier is given and no name, so the selection must be found by identifier.
    prefs.setProperty(kInputId, kSynth.toString());
    int shown = -1;
    run([&](SetupWrapper& dialog) {
        shown = setupList(dialog, "MIDIInComboBox")->currentIndex();
        setupList(dialog, "MIDIInComboBox")->setCurrentIndex(0);
    });
    // "Not Assigned" is 0 and "Keys" is 1, which puts "Synth" at 2.
    EXPECT_EQ(shown, 2);
    // Clearing leaves different traces: the identifier becomes the text of a null identifier,
    // while the name property below is removed altogether.
    EXPECT_EQ(prefs.getProperty(kInputId).toString(), QUuid().toString());
    EXPECT_FALSE(prefs.getProperty(kInputName).isValid());
    EXPECT_EQ(setting(Keys::kInPort).toString(), QString());
    EXPECT_TRUE(proxy.portIdentity(0).isNull());
}

TEST_F(SetupDialogTest, PortsAreListedInTheOrderOfTheirNumbersAsText)
{
    QList<RecordingPortProxy::Port> ports;
    // Twelve ports are needed to tell the orders apart: as text the numbers run 1, 10, 11, 12, 2
    // and so on, while up to 9 both orders agree.
    for (int number = 1; number <= 12; ++number)
        ports.append({number, QStringLiteral("Port %1").arg(number), QUuid::createUuid()});
    proxy.setPorts(true, ports);
    QStringList outputs;
    run([&](SetupWrapper& dialog) { outputs = entries(setupList(dialog, "MIDIOutComboBox")); }, false);
    // The twelve ports and "Not Assigned".
    ASSERT_EQ(outputs.size(), 13);
    EXPECT_LT(outputs.indexOf(QStringLiteral("Port 10")), outputs.indexOf(QStringLiteral("Port 2")));
    EXPECT_EQ(outputs.value(1), QStringLiteral("Port 1"));
}

TEST_F(SetupDialogTest, OkStoresThePortChosenEvenWhenTheHostsPortsChangedMeanwhile)
{
    proxy.setPorts(false, {{1, QStringLiteral("Keys"), kKeys}, {2, QStringLiteral("Synth"), kSynth}});
    run([&](SetupWrapper& dialog) {
        setupList(dialog, "MIDIInComboBox")->setCurrentIndex(2);
        // The host swaps the numbers of the two ports while the dialog is open. Looking up entry 2
        // again at OK would yield "Keys", so the choice has to be tied to the port that was
        // listed.
        proxy.setPorts(false, {{1, QStringLiteral("Synth"), kSynth}, {2, QStringLiteral("Keys"), kKeys}});
    });
    EXPECT_EQ(setting(Keys::kInGuid).toString(), kSynth.toString());
    EXPECT_EQ(setting(Keys::kInPort).toString(), QStringLiteral("Synth"));
}

TEST_F(SetupDialogTest, TheDialModeSwitchesEveryDialOnOkAndCancelChangesNothing)
{
    // The change is made and then cancelled. The four checks below cover the setting, the dials,
    // the preferences and the association of the memory interface.
    run([](SetupWrapper& dialog) { setupList(dialog, "DialMovementComboBox")->setCurrentIndex(1); }, false);
    EXPECT_FALSE(setting(Keys::kVerticalDials).isValid());
    EXPECT_FALSE(CDial::verticalMode());
    EXPECT_EQ(prefs.getProperty(FakePrefs::kTransmitInterval).toInt(), 30);
    // OK would have taken the window server out of the association, so finding it here shows that
    // Cancel did not associate anew.
    EXPECT_EQ(api->MAPI_cs(), &cs);

    run([](SetupWrapper& dialog) {
        // The list starts from the old mode, which shows that the cancelled change was not
        // remembered by the dialog either.
        EXPECT_EQ(setupList(dialog, "DialMovementComboBox")->currentText(), QStringLiteral("Rotate"));
        setupList(dialog, "DialMovementComboBox")->setCurrentIndex(1);
    });
    EXPECT_EQ(setting(Keys::kVerticalDials).toInt(), 1);
    // The mode is static, so the switch reaches the dials without a call on each of them.
    EXPECT_TRUE(CDial::verticalMode());
    // A newly opened dialog reads the mode back that the previous one stored.
    run([](SetupWrapper& dialog) {
        EXPECT_EQ(setupList(dialog, "DialMovementComboBox")->currentText(), QStringLiteral("Up/Down or Left/Right"));
    });
}

TEST_F(SetupDialogTest, TheHostsPortsAreRefreshedBeforeTheyAreListedWhileThereIsAWindowServer)
{
    // This run ends with OK, which matters for the second run below: the count stays at 1 because
    // the refresh is not asked for again.
    run([](SetupWrapper&) {});
    EXPECT_EQ(cs.portUpdates, 1);
    // OK leaves the memory interface without the window server.
    EXPECT_TRUE(run([](SetupWrapper&) {}, false));
    EXPECT_EQ(cs.portUpdates, 1);
}

TEST_F(SetupDialogTest, WithoutPreferencesOrDevicePortTheDialogIsNotShown)
{
    for (bool withPrefs : {false, true}) {
        SCOPED_TRACE(withPrefs);
        // Tries the two halves in turn: first a port without preferences, then preferences without
        // a port. One of them is not enough.
        api->MAPI_associate(withPrefs ? nullptr : &proxy, withPrefs ? &prefs : nullptr, 0, nullptr);
        // The lambda is bound to the dialog through a timer. When execution returns at once, the
        // dialog is deleted before the timer fires, so the failure inside is not reached.
        EXPECT_FALSE(run([](SetupWrapper&) { ADD_FAILURE() << "shown"; }));
        EXPECT_EQ(cs.portUpdates, 0);
    }
    // This dialog never gets a memory interface, since EX_postInitialize is not called on it.
    auto* alone = new SetupWrapper(nullptr, nullptr, nullptr, nullptr, QString());
    EXPECT_FALSE(runSetupDialog(
        alone, [](SetupWrapper&) { ADD_FAILURE() << "shown"; }, true));
}

TEST_F(SetupDialogTest, TheRemoteRowsAreOutOfTheGridAndTheChannelRowTakesTheirPlace)
{
    // On the stack, as it is never executed: the form is complete after construction.
    SetupWrapper dialog(nullptr, nullptr, nullptr, nullptr, QString());
    const FormBuilder& form = dialog.form();
    auto* grid = qobject_cast<QGridLayout*>(form.findLayout(QStringLiteral("layout9")));
    ASSERT_NE(grid, nullptr);
    for (const char* name :
         {"MIDIInRemotePortLabel", "MIDIInRemoteComboBox", "MIDIOutRemoteLabel", "MIDIOutRemoteComboBox"}) {
        EXPECT_TRUE(form.find(QString::fromLatin1(name))->isHidden()) << name;
        // Hiding alone would leave the controls in their grid rows, so their absence from the grid
        // is checked too.
        EXPECT_EQ(grid->indexOf(form.find(QString::fromLatin1(name))), -1) << name;
    }
    const struct {
        int row;
        const char* label;
        // Rows 1 to 6 without a gap: the channel sits in row 3, directly below the output port.
        const char* text;
    } rows[] = {{1, "MIDIInLabel", "MIDI In Port :"},
                {2, "MIDIOutLabel", "MIDI Out Port :"},
                {3, "MidiChannelLabel", "MIDI Ch:"},
                {4, "DeviceNoLabel", "Device No. :"},
                {5, "DumpIntervalLabel", "Bulk Interval :"},
                {6, "DialMovementLabel", "Dial Mouse Control:"}};
    for (const auto& row : rows) {
        QLayoutItem* item = grid->itemAtPosition(row.row, 0);
        ASSERT_NE(item, nullptr) << row.label;
        EXPECT_EQ(item->widget(), form.find(QString::fromLatin1(row.label)));
        EXPECT_EQ(form.get<QLabel>(row.label)->text(), QString::fromLatin1(row.text));
    }
    // The cell beside the channel label holds a nested layout and not a widget, so it is compared
    // through layout().
    EXPECT_EQ(grid->itemAtPosition(3, 1)->layout(), form.findLayout(QStringLiteral("midichannellayout")));
    EXPECT_EQ(entries(setupList(dialog, "MIDIChannelComboBox")).size(), 16);
    EXPECT_EQ(entries(setupList(dialog, "DumpIntervalComboBox")),
              (QStringList{QStringLiteral("15 ms"),
                           QStringLiteral("20 ms"),
                           QStringLiteral("30 ms"),
                           QStringLiteral("50 ms"),
                           QStringLiteral("100 ms")}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setup"));
}

TEST_F(SetupDialogTest, TheOpenDialogCannotBeResized)
{
    // Equal minimum and maximum sizes leave the window no room to grow or shrink.
    run([](SetupWrapper& dialog) { EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); }, false);
}

} // namespace
