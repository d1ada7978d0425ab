// The voice edit window as a user meets it in the host: the component made
// from a copy of the bundle by the host kit, its page activated and shown in
// the registered page area of the host's window, the window opened from the application toolbar and
// played against the simulated device. PNGs are written to the folder named
// by VORN_DEMO_SHOTS.
#include "addons/shared/keyboard/CKeyboard.h"
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CHostKit.h"
#include "memapi/IMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/PreferenceIds.h"
#include "tests/host/app/DemoWidgets.h"
#include "tests/support/addons/TestAddOnHook.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kBundle = QStringLiteral(VORN_TEST_BUNDLE_COPY);
constexpr int kDeadline = 20000;
constexpr int kDrumPage = 1;
const QByteArray kNoteOn = QByteArray::fromHex("903C64");
const QByteArray kNoteOff = QByteArray::fromHex("803C64");
// The keyboard paints a held key in this colour over its picture.
const QColor kHeldKey(0, 255, 255);

// The channel messages the device took in, in order; edits are system
// exclusive and left out.
QList<QByteArray> channelMessages(const CSimulatedDevice& device)
{
    QList<QByteArray> messages;
    for (const DeviceLogEntry& entry : device.messageLog())
        if (entry.direction == DeviceLogEntry::In && !entry.bytes.isEmpty() && uint8_t(entry.bytes[0]) < 0xF0)
            messages << entry.bytes;
    return messages;
}

void saveShot(QWidget& widget, const char* name)
{
    const QByteArray folder = qgetenv("VORN_DEMO_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    const QString path = QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name));
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

} // namespace

class HostVoiceEditDemonstration : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit = std::make_unique<CHostKit>(kBundle);
        ASSERT_TRUE(kit->start()) << kit->errorString().toStdString();
        device = kit->device();
        // The page comes up as in the program: with the host's window shown.
        host = std::make_unique<CHostWindow>(*kit, CHostOptions{});
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        ASSERT_TRUE(host->startUp()) << host->session().errorString().toStdString();

        const auto received = reinterpret_cast<TestAddOnHook>(
            QLibrary(QDir(kBundle).filePath(QStringLiteral("Contents/PlugIns/") + QLatin1String(kTestAddOnFileName)))
                .resolve(kTestAddOnHookSymbol));
        ASSERT_TRUE(received);
        api = received().memApi;
        ASSERT_NE(api, nullptr);
        document = dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself());
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(device->waitIdle(std::chrono::milliseconds(kDeadline)));

        // The application toolbar comes up with the page; its edit command
        // opens the voice edit window.
        window = openVoiceEditFromToolbar(kDeadline);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        loadDrumVoice();
    }

    void TearDown() override
    {
        if (host) {
            EXPECT_TRUE(host->session().close()) << host->session().errorString().toStdString();
        }
        host.reset();
        kit.reset();
    }

    void loadDrumVoice()
    {
        short bank = 0;
        for (QString name; !(name = document->bankName(bank)).isNull(); ++bank)
            if (name.contains(QLatin1String("Drum")) && name.contains(QLatin1String("User")))
                break;
        ASSERT_FALSE(document->bankName(bank).isNull()) << "no drum user bank";
        ASSERT_TRUE(document->loadToEditBuffer(bank, 0, false));
        ASSERT_TRUE(QTest::qWaitFor([&] { return stack()->currentIndex() == kDrumPage; }, kDeadline));
        ASSERT_TRUE(device->waitIdle(std::chrono::milliseconds(kDeadline)));
    }

    QStackedWidget* stack() const { return window->findChild<QStackedWidget*>(); }

    // The colour the window shows at a point of its own, as painted now.
    QColor keyColour(const QPoint& at) const
    {
        const QImage image = window->grab().toImage();
        return image.pixelColor(at * image.devicePixelRatio());
    }

    QWidget* drumKeyboard() const
    {
        for (QWidget* child : stack()->widget(kDrumPage)->findChildren<QWidget*>())
            if (child->inherits("CKeyboard"))
                return child;
        return nullptr;
    }

    // Waits for the device to have taken in count more messages than before.
    bool waitForMessages(int before, int count) const
    {
        return device->waitReceived(before + count, std::chrono::milliseconds(kDeadline))
               && device->waitIdle(std::chrono::milliseconds(kDeadline));
    }

    std::unique_ptr<CHostKit> kit;
    CSimulatedDevice* device = nullptr;
    std::unique_ptr<CHostWindow> host;
    IMemAPI* api = nullptr;
    ITalvoVoiceData* document = nullptr;
    QPointer<QWidget> window;
};

TEST_F(HostVoiceEditDemonstration, ADrumVoiceRaisesTheDrumPageWithItsNameAndCategory)
{
    EXPECT_EQ(window->findChild<CNameEditor*>(QStringLiteral("cNameEditorDrum"))->text(), document->getEditVoiceName());
    const auto* category = window->findChild<CPopup*>(QStringLiteral("CPullDownMenuDrumCat"));
    ASSERT_NE(category, nullptr);
    const int loaded = api->MAPI_getIndParam(category->element, category->param, category->channel, false, nullptr);
    const auto* picture = window->findChild<CPixmapSwitcher*>(QStringLiteral("cVoiceCategoryPixmapDrum"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->currentImage(), loaded);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith(QLatin1String("Drum - ")));
}

// The pictures are taken while the key is held: it shows pressed in the
// window as painted, and sounds until the button comes up.
TEST_F(HostVoiceEditDemonstration, AKeyHeldOnTheDrumKeyboardShowsPressedAndPlaysTheDevice)
{
    ASSERT_EQ(api->MAPI_prefs()->getProperty(NS_Preferences::kMidiChannel).toInt(), 0);
    QWidget* keyboard = drumKeyboard();
    ASSERT_NE(keyboard, nullptr);
    const QPoint point(232, 10);
    EXPECT_EQ(keyboard->mapTo(window, point), QPoint(240, 385));
    int note = -1;
    ASSERT_TRUE(CKeyboard::GetKeyFromPos(point.x(), point.y(), note));
    EXPECT_EQ(note, 0x3C);
    QRect lower, upper;
    bool black = false;
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(note, lower, upper, black));
    const QPoint onKey = keyboard->mapTo(window, lower.center());
    EXPECT_NE(keyColour(onKey), kHeldKey) << "the key shows pressed before it is played";

    const int before = device->counters().received;
    QTest::mousePress(keyboard, Qt::LeftButton, {}, point);
    ASSERT_TRUE(waitForMessages(before, 1));
    EXPECT_EQ(keyColour(onKey), kHeldKey) << "the held key is not drawn pressed";
    QApplication::processEvents();
    saveShot(*window, "host-voiceedit-drum.png");
    saveShot(*host, "host-voiceedit-page.png");

    QTest::mouseRelease(keyboard, Qt::LeftButton, {}, point);
    ASSERT_TRUE(waitForMessages(before, 2));
    EXPECT_EQ(channelMessages(*device), (QList<QByteArray>{kNoteOn, kNoteOff}));
    EXPECT_NE(keyColour(onKey), kHeldKey) << "the key still shows pressed after it was let go";
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostVoiceEditDemonstration, HidingTheWindowWhileAKeyIsHeldSendsTheNoteOff)
{
    QWidget* keyboard = drumKeyboard();
    ASSERT_NE(keyboard, nullptr);
    const int before = device->counters().received;
    QTest::mousePress(keyboard, Qt::LeftButton, {}, QPoint(232, 10));
    ASSERT_TRUE(waitForMessages(before, 1));
    window->hide();
    ASSERT_TRUE(waitForMessages(before, 2));
    EXPECT_EQ(channelMessages(*device), (QList<QByteArray>{kNoteOn, kNoteOff}));
}

TEST_F(HostVoiceEditDemonstration, ARestrictedKeyboardPairsEveryNoteOnWithItsNoteOff)
{
    // Keys 24 to 96 only, wired as the drum key window wires its keyboard.
    QWidget drumKeys;
    CKeyboard restricted(&drumKeys, "talvo_keybd.png", "restricted");
    restricted.restricted = 1;
    restricted.lowNote = 24;
    restricted.highNote = 96;
    ASSERT_TRUE(QObject::connect(&restricted, SIGNAL(keyOn(int)), window, SLOT(kbdOn(int))));
    ASSERT_TRUE(QObject::connect(&restricted, SIGNAL(keyOff(int)), window, SLOT(kbdOff(int))));
    drumKeys.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drumKeys));

    const int before = device->counters().received;
    QRect first, second;
    bool black = false;
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(36, first, second, black));
    QTest::mousePress(&restricted, Qt::LeftButton, {}, first.center());
    ASSERT_TRUE(CKeyboard::GetKeyRectangles(40, first, second, black));
    QMouseEvent move(QEvent::MouseMove,
                     first.center(),
                     restricted.mapToGlobal(first.center()),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&restricted, &move);
    QTest::mouseRelease(&restricted, Qt::LeftButton, {}, QPoint(CKeyboard::kWidth - 1, 1));
    ASSERT_TRUE(waitForMessages(before, 4));
    EXPECT_EQ(channelMessages(*device),
              (QList<QByteArray>{QByteArray::fromHex("902464"),
                                 QByteArray::fromHex("802464"),
                                 QByteArray::fromHex("902864"),
                                 QByteArray::fromHex("802864")}));
    EXPECT_TRUE(device->rejectLog().isEmpty());
}

TEST_F(HostVoiceEditDemonstration, TheToolbarsStoreAndCompareButtonsShowAfterUpdateUI)
{
    auto* store = findWidget("StoreButton", "QToolButton");
    auto* compare = findWidget("CompareButton", "QToolButton");
    ASSERT_TRUE(store && compare);
    store->hide();
    compare->hide();
    // A load ends in UpdateUI.
    loadDrumVoice();
    EXPECT_FALSE(store->isHidden());
    EXPECT_FALSE(compare->isHidden());
}
