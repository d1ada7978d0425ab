// The dialogs that talk to the device, as a user meets them in the host,
// played against the embedded simulated device: the preset receive dialog of
// a first start, the setup dialog's MIDI channel, a bank received and a bank
// transmitted, element 1's wave chosen from the wave list, a drum key's voice
// list left with Cancel, and the about box.
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "tests/host/app/HostDemonstration.h"
#include "tests/support/HubImages.h"
#include "tests/support/PresetStoreSeed.h"
#include "widgets/CHotspotLabel.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace demo;

// Plug-in 1 User, the fourth category of the voice memory: a bank moves as
// any other does, and this one in a third of Normal User 1's messages.
constexpr short kPlugIn1User = 3;
const QString kPlugIn1UserName = QStringLiteral("Plug-in 1 User");
constexpr int kBankVoices = 64;
// A bank goes out one message per tick of the bulk interval: well over the
// usual deadline.
constexpr int kTransmitDeadline = 180000;
// The shortest bulk interval the setup dialog offers.
const QString kShortestInterval = QStringLiteral("15 ms");

void press(QWidget& window, const char* button)
{
    auto* target = child<QPushButton>(window, button);
    ASSERT_NE(target, nullptr) << button;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// Selects the entry of a list box that reads so, as a click does.
bool chooseEntry(QComboBox& list, const QString& text)
{
    const int index = list.findText(text);
    if (index < 0)
        return false;
    list.setCurrentIndex(index);
    emit list.activated(index);
    return true;
}

QString groupTitle(QWidget& dialog)
{
    auto* group = child<QGroupBox>(dialog, "GroupBox");
    return group ? group->title() : QString();
}

// A transfer dialog's transfer has ended, however it ended: its Stop button
// is gone again. False past the deadline.
bool transferEnded(QWidget& dialog, int deadline)
{
    auto* stop = child<QPushButton>(dialog, "StopButton");
    return stop && QTest::qWaitFor([&] { return stop->isHidden(); }, deadline);
}

class HostDialogsDemonstration : public HostDemonstration {
protected:
    void SetUp() override
    {
        if (seeded) {
            ASSERT_TRUE(
                seedPresetStore(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")), QCoreApplication::applicationName()));
        }
        HostDemonstration::SetUp();
        talvo = dynamic_cast<TalvoIMemAPI*>(api);
        ASSERT_NE(talvo, nullptr);
    }

    CPrmCtrl& hub() const { return *talvo->memory()->GetMainPrmCtrl(); }

    int presetsLoaded() const
    {
        return api->MAPI_prefs() ? api->MAPI_prefs()->getProperty(NS_Preferences::kPresetLoaded).toInt() : -1;
    }

    // The setup dialog opened from the menu, an entry of a list box chosen
    // and the dialog left with OK, as a user sets the editor up.
    void chooseInSetup(const char* listName, const QString& entry, const char* shot = nullptr)
    {
        QAction* setup = menuAction(*host, QStringLiteral("&Setup"), QStringLiteral("Set&up..."));
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(answer(
            "SetupDialog",
            "SetupDialog",
            [&] { setup->trigger(); },
            [&](QWidget& dialog) {
                auto* list = child<QComboBox>(dialog, listName);
                ASSERT_NE(list, nullptr) << listName;
                ASSERT_TRUE(chooseEntry(*list, entry)) << entry.toStdString();
                expectCaptionsWhole(dialog);
                if (shot)
                    saveShots(dialog, shot);
                press(dialog, "OKButton");
            }));
    }

    // Voice `number` of Plug-in 1 User made another of the device's own
    // voices, in the device's memory only: a change with every value in range.
    void changeOnDevice(int number)
    {
        const QByteArray record = device->voice(kPlugIn1User, number);
        ASSERT_FALSE(record.isEmpty());
        for (int other = 0; other < kBankVoices; ++other) {
            const QByteArray replacement = device->voice(kPlugIn1User, other);
            if (replacement != record) {
                ASSERT_TRUE(device->setVoice(kPlugIn1User, number, replacement));
                return;
            }
        }
        FAIL() << "every voice of the bank is the same";
    }

    // The voice edit window on a drum voice whose current key plays a
    // voice; `voice` is that key's voice label.
    void openDrumKeyVoice(CHotspotLabel*& voice)
    {
        voiceEdit = openVoiceEditFromToolbar(kDeadline);
        ASSERT_NE(voiceEdit, nullptr);
        loadDrumVoice();
        ASSERT_TRUE(click("cOnOffButtonKeyDrum", "COnOffButton"));
        ASSERT_NE(shown<QWidget>("CPullDownMenuDrumKeyWaveType", "CPopup"), nullptr);
        ASSERT_TRUE(idle());
        ASSERT_TRUE(choose("CPullDownMenuDrumKeyWaveType", QStringLiteral("Voice")));
        voice = shown<CHotspotLabel>("cHotspotLabelDrumKeyVoiceType", "CHotspotLabel");
        ASSERT_NE(voice, nullptr) << "the current drum key plays no voice";
        ASSERT_TRUE(idle());
    }

    // Clicks the key's voice label where a user does and answers the voice
    // list it opens.
    bool answerVoiceList(CHotspotLabel* voice, const std::function<void(QWidget&)>& reply)
    {
        const QPoint spot = voice->hotSpot().isValid() ? voice->hotSpot().center() : voice->rect().center();
        return answer(
            "VoiceList", "VoiceList", [&] { QTest::mouseClick(voice, Qt::LeftButton, {}, spot); }, reply);
    }

    bool seeded = true;
    TalvoIMemAPI* talvo = nullptr;
};

// No preset store anywhere: the editor asks for the device's presets.
class HostFirstStartDemonstration : public HostDialogsDemonstration {
protected:
    void SetUp() override
    {
        seeded = false;
        QFile::remove(
            presetStorePathIn(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")), QCoreApplication::applicationName()));
        // The dialog opens while the host starts: it is answered from a timer
        // that watches for it. The watch stays on, so a second showing is
        // counted and closed rather than left waiting for an answer.
        started.start();
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            QWidget* dialog = findWidget("PresetReceiveDialog", "PresetReceiveDialog");
            if (!dialog || !dialog->isVisible() || dialog == answered)
                return;
            answered = dialog;
            if (++shown == 1) {
                shownAfter = started.elapsed();
                receivePresets(*dialog);
                // A failed answer leaves it open; ended, so that the start goes on.
                if (answered && answered->isVisible())
                    modal::end(*answered);
            } else {
                press(*dialog, "CloseButton");
            }
        });
        watch.start();
        // The answer runs in the watch's slot, which its timer never enters
        // again: a box over the dialog is ended from a second timer.
        guard.setInterval(20);
        QObject::connect(&guard, &QTimer::timeout, [this] { interruptions.watch(answered); });
        guard.start();
        HostDialogsDemonstration::SetUp();
    }

    void receivePresets(QWidget& dialog)
    {
        expectCaptionsWhole(dialog);
        saveShots(dialog, "dialogs-first-start");
        press(dialog, "StartButton");
        auto* bar = child<QProgressBar>(dialog, "ReceiveProgressBar");
        ASSERT_NE(bar, nullptr);
        // Every preset of the device comes over: as long as a bank's transmit.
        ASSERT_TRUE(transferEnded(dialog, kTransmitDeadline)) << "the receive still runs";
        received = bar->value() == 100;
        auto* status = child<QLabel>(dialog, "Status");
        EXPECT_TRUE(received) << (status ? status->text().toStdString() : "");
        expectCaptionsWhole(dialog);
        saveShots(dialog, "dialogs-presets-received");
        press(dialog, "CloseButton");
    }

    QTimer watch;
    QTimer guard;
    modal::Interruptions interruptions{kDeadline};
    QPointer<QWidget> answered;
    int shown = 0;
    QElapsedTimer started;
    qint64 shownAfter = -1;
    bool received = false;
};

TEST_F(HostFirstStartDemonstration, ThePresetReceiveDialogAsksOnceForTheDevicesPresets)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAfter >= 0; }, kDeadline)) << "no preset receive dialog";
    std::printf("the preset receive dialog showed %lld ms after the host started\n", shownAfter);
    EXPECT_TRUE(received) << "the bar never reached 100 %";
    EXPECT_TRUE(interruptions.ended().isEmpty()) << interruptions.ended().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(idle());
    EXPECT_EQ(presetsLoaded(), 1);

    // A second start on the store the receive wrote: no dialog.
    TearDown();
    HostDialogsDemonstration::SetUp();
    QTest::qWait(1000);
    EXPECT_EQ(findWidget("PresetReceiveDialog", "PresetReceiveDialog"), nullptr);
    EXPECT_EQ(presetsLoaded(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostDialogsDemonstration, ABankIsReceivedFromTheDeviceAndTransmittedBack)
{
    changeOnDevice(5);
    ASSERT_NE(firstVoiceDifferentFromDevice(api, hub(), *device, kPlugIn1User, kBankVoices), -1);

    // Received: the editor's bank is the device's.
    ASSERT_TRUE(answer(
        "ReceiveDialog",
        "ReceiveDialog",
        [] { ASSERT_TRUE(click("ReceiveButton", "QToolButton")); },
        [&](QWidget& dialog) {
            auto* types = child<QComboBox>(dialog, "ReceiveTypeComboBox");
            ASSERT_NE(types, nullptr);
            ASSERT_TRUE(chooseEntry(*types, kPlugIn1UserName));
            press(dialog, "StartButton");
            ASSERT_TRUE(transferEnded(dialog, kDeadline)) << groupTitle(dialog).toStdString();
            ASSERT_EQ(groupTitle(dialog), QStringLiteral("Receive completed successfully"));
            expectCaptionsWhole(dialog);
            saveShots(dialog, "dialogs-received");
            press(dialog, "CloseButton");
        }));
    EXPECT_EQ(firstVoiceDifferentFromDevice(api, hub(), *device, kPlugIn1User, kBankVoices), -1);

    // A voice of the bank edited in the editor, its volume turned and the
    // edit stored, then the bank transmitted: the device's bank is the
    // editor's, that volume in it.
    constexpr short kEdited = 7;
    ASSERT_TRUE(document->loadToEditBuffer(kPlugIn1User, kEdited, false));
    ASSERT_TRUE(idle());
    const QByteArray before = lockedVoiceImage(api, hub(), kPlugIn1User, kEdited);
    const int volume = api->MAPI_getIndParam(kPluginVolumeElement, kPluginVolumeParam, 0, false, nullptr);
    const int edited = volume == 0x40 ? 0x41 : 0x40;
    ASSERT_EQ(api->MAPI_setIndParam(kPluginVolumeElement, kPluginVolumeParam, 0, edited, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(document->storeEditBuffer(kPlugIn1User, kEdited));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(lockedVoiceImage(api, hub(), kPlugIn1User, kEdited) != before) << "the store left the voice as it was";
    ASSERT_EQ(firstVoiceDifferentFromDevice(api, hub(), *device, kPlugIn1User, kBankVoices), kEdited);
    const DeviceBank* bank = device->map().bank(kPlugIn1User);
    ASSERT_NE(bank, nullptr);
    const DeviceKind* layout = device->map().kind(bank->templateNumber);
    const auto deviceVolume = [&] { return recordByte(layout, device->voice(kPlugIn1User, kEdited), kPluginVolumeAt); };
    ASSERT_EQ(deviceVolume(), volume);
    ASSERT_NO_FATAL_FAILURE(chooseInSetup("DumpIntervalComboBox", kShortestInterval));
    ASSERT_EQ(api->MAPI_prefs()->getProperty(NS_Preferences::kTransmitInterval).toInt(), 15);
    ASSERT_TRUE(answer(
        "TransmitDialog",
        "TransmitDialog",
        [] { ASSERT_TRUE(click("TransmitButton", "QToolButton")); },
        [&](QWidget& dialog) {
            auto* types = child<QComboBox>(dialog, "TransmitTypeComboBox");
            ASSERT_NE(types, nullptr);
            ASSERT_TRUE(chooseEntry(*types, kPlugIn1UserName));
            QElapsedTimer sending;
            sending.start();
            press(dialog, "StartButton");
            ASSERT_TRUE(transferEnded(dialog, kTransmitDeadline)) << groupTitle(dialog).toStdString();
            ASSERT_EQ(groupTitle(dialog), QStringLiteral("Transmit completed successfully"));
            std::printf("%s transmitted in %lld ms\n", qPrintable(kPlugIn1UserName), sending.elapsed());
            expectCaptionsWhole(dialog);
            saveShots(dialog, "dialogs-transmitted");
            press(dialog, "CloseButton");
        }));
    EXPECT_EQ(firstVoiceDifferentFromDevice(api, hub(), *device, kPlugIn1User, kBankVoices), -1);
    EXPECT_EQ(deviceVolume(), edited);
    for (const DeviceLogEntry& reject : device->rejectLog())
        ADD_FAILURE() << CDeviceLog::line(reject, 0).toStdString();
}

TEST_F(HostDialogsDemonstration, TheSetupDialogMovesTheEditorToMidiChannel3)
{
    ASSERT_NO_FATAL_FAILURE(chooseInSetup("MIDIChannelComboBox", QStringLiteral("3"), "dialogs-setup"));

    // A key of the drum voice's keyboard, played on channel 3.
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    loadDrumVoice();
    QWidget* keyboard = nullptr;
    for (QWidget* widget : pages()->widget(kDrumPage)->findChildren<QWidget*>())
        keyboard = widget->inherits("CKeyboard") ? widget : keyboard;
    ASSERT_NE(keyboard, nullptr);
    const int logged = device->messageLog().size();
    QTest::mouseClick(keyboard, Qt::LeftButton, {}, QPoint(232, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return receivedSince(logged, false).size() >= 2; }, kDeadline));
    ASSERT_TRUE(idle());
    const QList<QByteArray> notes = receivedSince(logged, false);
    EXPECT_EQ(uint8_t(notes.first()[0]), 0x92);
    EXPECT_EQ(uint8_t(notes.last()[0]), 0x82);
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostDialogsDemonstration, Element1sWaveIsChosenFromTheWaveList)
{
    voiceEdit = openVoiceEditFromToolbar(kDeadline);
    ASSERT_NE(voiceEdit, nullptr);
    ASSERT_EQ(pages()->currentIndex(), kNormalPage) << "the edit buffer holds no normal voice";
    ASSERT_TRUE(click("butt_normal_elt_1", "COnOffButton"));
    CHotspotLabel* wave = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (wave = findWidget<CHotspotLabel>("waveSelectorHotspot", "CHotspotLabel")) && wave->isVisible(); },
        kDeadline));
    ASSERT_TRUE(idle());
    const QByteArray ePNoise1 = QByteArray::fromHex("F07D104B4100030064F7");
    const QPoint spot = wave->hotSpot().isValid() ? wave->hotSpot().center() : wave->rect().center();
    ASSERT_TRUE(answer(
        "WaveSelectDialog",
        "WaveSelectDialog",
        [&] { QTest::mouseClick(wave, Qt::LeftButton, {}, spot); },
        [&](QWidget& dialog) {
            auto* list = child<QListWidget>(dialog, "WaveListBox");
            ASSERT_NE(list, nullptr);
            const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("0101:EP Noise 1"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            ASSERT_TRUE(QTest::qWaitFor([&] { return accepted(ePNoise1); }, kDeadline));
            expectCaptionsWhole(dialog);
            saveShots(dialog, "dialogs-wave-list");
            press(dialog, "OKButton");
        }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wave->text().contains(QLatin1String("EP Noise 1")); }, kDeadline))
        << wave->text().toStdString();
    saveShots(*wave->window(), "dialogs-wave-chosen");
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostDialogsDemonstration, ADrumKeysVoiceListLeftWithCancelPutsTheVoiceBack)
{
    CHotspotLabel* voice = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDrumKeyVoice(voice));
    const int key = document->getCurrDrumKeyChannel();
    const QByteArray opened = device->editBuffer(device->currentKind());
    const int logged = device->messageLog().size();
    ASSERT_TRUE(answerVoiceList(voice, [&](QWidget& dialog) {
        auto* banks = child<QComboBox>(dialog, "BankComboBox");
        ASSERT_NE(banks, nullptr);
        ASSERT_GE(banks->count(), 2);
        const int other = banks->currentIndex() == 0 ? 1 : 0;
        banks->setCurrentIndex(other);
        emit banks->activated(other);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editsSince(logged).isEmpty(); }, kDeadline));
        expectCaptionsWhole(dialog);
        saveShots(dialog, "dialogs-voice-list");
        press(dialog, "CancelButton");
    }));
    // The bank change and then the original voice again, at the key's
    // voice-number address; the write back may still be on its way.
    const QByteArray address = QByteArray::fromHex("F07D104B47") + char(key) + char(0x08);
    QList<QByteArray> voiceEdits;
    const auto collect = [&] {
        voiceEdits.clear();
        for (const QByteArray& edit : editsSince(logged))
            if (edit.startsWith(address))
                voiceEdits << edit;
        return voiceEdits.size() >= 2;
    };
    ASSERT_TRUE(QTest::qWaitFor(collect, kDeadline)) << voiceEdits.size() << " voice edits";
    EXPECT_NE(voiceEdits.first(), voiceEdits.last());
    EXPECT_TRUE(accepted(voiceEdits.last()));
    EXPECT_EQ(device->editBuffer(device->currentKind()), opened) << "the device does not hold the voice again";
    std::printf("voice list: %s, then back: %s\n",
                voiceEdits.first().toHex(' ').constData(),
                voiceEdits.last().toHex(' ').constData());
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

// A key's voice in a bank the list does not show, as the device's own drum
// voices hold them: opening the list shows the first bank and writes
// nothing; Cancel leaves the value and the marks; a voice heard and then
// cancelled puts both back.
TEST_F(HostDialogsDemonstration, ADrumKeysVoiceListWritesOnlyWhatTheUserHearsAndCancelKeepsTheMarks)
{
    CHotspotLabel* voice = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDrumKeyVoice(voice));
    constexpr short kKeyBlock = 0x47;
    constexpr short kVoiceNumber = 0x08;
    const short key = short(document->getCurrDrumKeyChannel());
    // Bank select 10/10 names no bank; voice 82.
    const int unlisted = 10 << 16 | 10 << 8 | 81;
    ASSERT_EQ(api->MAPI_setIndParam(kKeyBlock, kVoiceNumber, key, unlisted, 0, IMemAPI::kUserEdit), S_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->text().contains(QLatin1String("082")); }, kDeadline))
        << voice->text().toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(host->saveProject(folder.filePath(QStringLiteral("p2.vornprj"))));
    document->setEditBufferDirty(false);
    ASSERT_FALSE(host->session().isDirty());
    ASSERT_TRUE(idle());
    const auto value = [&] { return api->MAPI_getIndParam(kKeyBlock, kVoiceNumber, key, false, nullptr); };
    const auto marked = [&] { return host->session().isDirty() || document->isEditBufferDirty(); };

    int logged = device->messageLog().size();
    ASSERT_TRUE(answerVoiceList(voice, [&](QWidget& dialog) {
        auto* banks = child<QComboBox>(dialog, "BankComboBox");
        ASSERT_NE(banks, nullptr);
        EXPECT_EQ(banks->currentIndex(), 0);
        EXPECT_TRUE(idle());
        EXPECT_EQ(editsSince(logged), QList<QByteArray>{});
        EXPECT_EQ(value(), unlisted);
        EXPECT_FALSE(marked());
        press(dialog, "CancelButton");
    }));
    EXPECT_EQ(editsSince(logged), QList<QByteArray>{});
    EXPECT_EQ(value(), unlisted);
    EXPECT_FALSE(marked());
    // The closed list is gone before the next one opens under the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(findWidget("VoiceList", "VoiceList"), nullptr);

    logged = device->messageLog().size();
    ASSERT_TRUE(answerVoiceList(voice, [&](QWidget& dialog) {
        auto* voices = child<QListWidget>(dialog, "VoiceListBox");
        ASSERT_NE(voices, nullptr);
        ASSERT_GE(voices->count(), 3);
        voices->setCurrentRow(2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editsSince(logged).isEmpty(); }, kDeadline));
        EXPECT_NE(value(), unlisted);
        EXPECT_TRUE(marked());
        press(dialog, "CancelButton");
    }));
    const QByteArray putBack = QByteArray::fromHex("F07D104B47") + char(key) + QByteArray::fromHex("080A0A51F7");
    EXPECT_TRUE(QTest::qWaitFor([&] { return accepted(putBack); }, kDeadline));
    EXPECT_EQ(value(), unlisted);
    EXPECT_FALSE(marked());
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostDialogsDemonstration, TheAboutBoxShowsTheVersion)
{
    QAction* about = menuAction(*host, QStringLiteral("&Help"), QStringLiteral("&About..."));
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(answer(
        "About box",
        "AboutDialog",
        [&] { about->trigger(); },
        [](QWidget& dialog) {
            auto* version = child<QLabel>(dialog, "VersionTextLabel");
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->text(), QStringLiteral("TALVO-VORN Voice Editor Ver: 2.1.6"));
            expectCaptionsWhole(dialog);
            saveShots(dialog, "dialogs-about");
            press(dialog, "OKButton");
        }));
}

} // namespace
