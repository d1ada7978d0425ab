#pragma once

// The editor as a user meets it in the host, for the demonstration programs:
// the component made from a copy of the bundle by the host kit, its page shown
// in the host's window and played against the embedded simulated device.
// PNGs go to the folder named by VORN_DEMO_SHOTS (names end in @2x when the
// screen is scaled by 2), the device's message log to the file named by
// VORN_DEMO_DEVICE_LOG.
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/device/CDeviceLog.h"
#include "host/device/CDeviceMap.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CHostKit.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/TMemApiLocker.h"
#include "tests/host/app/DemoWidgets.h"
#include "tests/host/app/ModalLoops.h"
#include "tests/support/addons/TestAddOnHook.h"
#include "widgets/CTextSlider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace demo {

constexpr int kDeadline = 20000;
constexpr int kNormalPage = 0;
constexpr int kDrumPage = 1;
constexpr int kPluginPage = 2;
// The common volume of a normal voice's edit buffer, as a knob sets it, and
// where the device keeps it.
constexpr short kNormalVolumeElement = 0x40;
constexpr short kNormalVolumeParam = 0x01;
constexpr DeviceAddress kNormalVolumeAt{0x40, 0x00, 0x01};
// The same of a plug-in voice.
constexpr short kPluginVolumeElement = 0x4C;
constexpr short kPluginVolumeParam = 0x00;
constexpr DeviceAddress kPluginVolumeAt{0x4C, 0x00, 0x00};

inline QString shotPath(const char* name)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("VORN_DEMO_SHOTS"));
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    const QString scale =
        qApp->devicePixelRatio() > 1 ? QStringLiteral("@%1x").arg(qApp->devicePixelRatio()) : QString();
    return QDir(folder).filePath(QLatin1String(name) + scale + QStringLiteral(".png"));
}

// The whole screen, as a person sees it, and the window close up.
inline void saveShots(QWidget& window, const char* name)
{
    QApplication::processEvents();
    const QString screen = shotPath(name);
    if (screen.isEmpty())
        return;
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(screen)) << screen.toStdString();
    const QString closeUp = shotPath((QByteArray(name) + "-window").constData());
    EXPECT_TRUE(window.grab().save(closeUp)) << closeUp.toStdString();
}

// The byte a voice record of the layout holds at the address, or -1.
inline int recordByte(const DeviceKind* layout, const QByteArray& record, const DeviceAddress& address)
{
    if (!layout)
        return -1;
    const auto [block, param] = layout->paramAt(address);
    const int offset = block && param ? block->offset + param->offset : -1;
    return offset >= 0 && offset < record.size() ? static_cast<unsigned char>(record[offset]) : -1;
}

inline void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Clicks a widget of the editor's windows, found by name once it is shown.
inline bool click(const char* name, const char* className)
{
    QWidget* button = nullptr;
    if (!QTest::qWaitFor([&] { return (button = findWidget(name, className)) && button->isVisible(); }, kDeadline))
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

// Turns a value box to the value with the arrow keys, a step at a time.
inline void turnTo(CTextSlider& box, int value)
{
    box.setFocus();
    for (int steps = 0; box.value() != value && steps < 128; ++steps)
        QTest::keyClick(&box, box.value() < value ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(box.value(), value);
}

// Every caption of a window whole in the host's own fonts: one-line labels
// and buttons across, word-wrapped labels down.
inline void expectCaptionsWhole(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
        else
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
                << label->objectName().toStdString();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(text), button->width())
            << button->objectName().toStdString();
    }
}

// Closes an editor window as its frame's close button does.
inline void closeEditor(QWidget& window)
{
    for (QWidget* frame = &window; frame; frame = frame->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
            sub->close();
            return;
        }
    }
    window.window()->close();
}

template <class Widget>
Widget* shown(const char* name, const char* className)
{
    Widget* widget = nullptr;
    const bool found = QTest::qWaitFor(
        [&] { return (widget = findWidget<Widget>(name, className)) && widget->isVisible(); }, kDeadline);
    return found ? widget : nullptr;
}

// Clicks the button of an open popup grid that shows the item.
inline bool clickItem(QWidget& grid, const QString& item)
{
    for (QPushButton* button : grid.findChildren<QPushButton*>()) {
        if (button->text() == item) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return true;
        }
    }
    return false;
}

// Chooses an item of a popup as a user does: a click opens its grid of
// buttons, a click on the item's button chooses it.
inline bool choose(const char* popup, const QString& item)
{
    if (!click(popup, "CPopup"))
        return false;
    QWidget* grid = shown<QWidget>((QByteArray(popup) + "Grid").constData(), "QFrame");
    return grid && clickItem(*grid, item);
}

class HostDemonstration : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit = std::make_unique<CHostKit>(QStringLiteral(VORN_TEST_BUNDLE_COPY));
        ASSERT_TRUE(kit->start()) << kit->errorString().toStdString();
        device = kit->device();
        const QString logPath = QString::fromLocal8Bit(qgetenv("VORN_DEMO_DEVICE_LOG"));
        QString error;
        if (!logPath.isEmpty()) {
            ASSERT_TRUE(log.open(logPath, &error)) << error.toStdString();
            log.attach(*device);
        }
        startHost(CHostOptions{});
    }

    // A host window on the options, its page up and the editor reached.
    void startHost(const CHostOptions& options)
    {
        host = std::make_unique<CHostWindow>(*kit, options);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        {
            // A question of the start that the test does not answer (a
            // project that cannot be opened) ends at the deadline.
            const modal::Watch unanswered(kDeadline);
            ASSERT_TRUE(host->startUp()) << host->session().errorString().toStdString();
        }
        reachEditor();
    }

    // The editor the host runs now, reached through the test add-on.
    void reachEditor()
    {
        const auto received = reinterpret_cast<TestAddOnHook>(
            QLibrary(QDir(QStringLiteral(VORN_TEST_BUNDLE_COPY))
                         .filePath(QStringLiteral("Contents/PlugIns/") + QLatin1String(kTestAddOnFileName)))
                .resolve(kTestAddOnHookSymbol));
        ASSERT_TRUE(received);
        api = received().memApi;
        ASSERT_NE(api, nullptr);
        services = received().services;
        document = dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself());
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(editSent());
    }

    // The edit the page shows has gone to the device, as every start and
    // every loaded project sends it, and the device has taken it.
    bool editSent() const
    {
        const auto* owner = qobject_cast<const TalvoIMemAPIQObject*>(api->MAPI_qself());
        return owner && QTest::qWaitFor([&] { return !owner->editBufferOwed() && transfersIdle(); }, kDeadline)
               && idle();
    }

    // No send or receive of the editor runs: its messages are all out.
    bool transfersIdle() const
    {
        const auto* owner = qobject_cast<const TalvoIMemAPIQObject*>(api->MAPI_qself());
        CSynthMemory* memory = owner ? owner->memory() : nullptr;
        TMemApiLocker locker(api);
        return memory && memory->GetMainPrmCtrl() && memory->GetMainPrmCtrl()->GetBulk().GetState() == CBulk::kIdle;
    }

    // The project opened in a new host, as a user opens it from the command line.
    void reopen(const QString& path, CHostOptions options = {})
    {
        if (host->session().isOpen()) {
            EXPECT_TRUE(host->session().close()) << host->session().errorString().toStdString();
        }
        host.reset();
        options.project = path;
        startHost(options);
    }

    void TearDown() override
    {
        if (host) {
            EXPECT_TRUE(host->session().close()) << host->session().errorString().toStdString();
        }
        host.reset();
        kit.reset();
    }

    // Every message the host sent has reached the device, which has handled
    // it and answered: the MIDI services deliver from their own thread, so
    // the device alone can be idle while a message is still on its way.
    bool idle() const
    {
        const std::chrono::milliseconds deadline(kDeadline);
        return device->waitReceived(kit->sentMessages(), deadline) && device->waitIdle(deadline);
    }

    // The byte the device holds at the address in its edit buffer of the
    // voice kind it plays now.
    int deviceByte(const DeviceAddress& address) const
    {
        const int kind = device->currentKind();
        return recordByte(device->map().kind(kind), device->editBuffer(kind), address);
    }

    // Runs `open`, which shows a modal dialog, and answers the dialog from
    // inside its loop once it shows; then every message has reached the
    // device. A dialog the answer left open, or one that never showed, fails.
    ::testing::AssertionResult answer(const char* name, const char* className, const std::function<void()>& open,
                                      const std::function<void(QWidget&)>& reply) const
    {
        const auto find = [&] { return modal::shownWidget(name, className); };
        ::testing::AssertionResult answered = modal::answer(find, open, reply, kDeadline);
        if (answered && !idle())
            return ::testing::AssertionFailure() << "the device is still busy after the dialog";
        return answered;
    }

    bool deviceByteSoon(const DeviceAddress& address, int value) const
    {
        return QTest::qWaitFor([&] { return deviceByte(address) == value; }, kDeadline) && idle();
    }

    // The messages the device took in since the count: system exclusive
    // edits, or channel messages.
    QList<QByteArray> receivedSince(int logged, bool edits) const
    {
        QList<QByteArray> received;
        const QList<DeviceLogEntry> entries = device->messageLog();
        for (int i = logged; i < entries.size(); ++i)
            if (entries[i].direction == DeviceLogEntry::In && !entries[i].bytes.isEmpty()
                && entries[i].bytes.startsWith('\xF0') == edits)
                received << entries[i].bytes;
        return received;
    }
    QList<QByteArray> editsSince(int logged) const { return receivedSince(logged, true); }

    bool accepted(const QByteArray& bytes) const
    {
        for (const DeviceLogEntry& entry : device->messageLog())
            if (entry.direction == DeviceLogEntry::In && entry.bytes == bytes)
                return entry.verdict.kind == DeviceVerdict::Accepted;
        return false;
    }

    // The voice edit window's page stack.
    QStackedWidget* pages() const { return voiceEdit->findChild<QStackedWidget*>(); }

    void loadDrumVoice() { loadFirstVoiceOf("Drum", kDrumPage); }

    // The first voice of the first bank whose name holds the word, shown on its page.
    void loadFirstVoiceOf(const char* word, int page)
    {
        short bank = 0;
        for (QString name; !(name = document->bankName(bank)).isNull(); ++bank)
            if (name.contains(QLatin1String(word)))
                break;
        ASSERT_FALSE(document->bankName(bank).isNull()) << "no bank named " << word;
        ASSERT_TRUE(document->loadToEditBuffer(bank, 0, false));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages()->currentIndex() == page; }, kDeadline));
        ASSERT_TRUE(idle());
    }

    std::unique_ptr<CHostKit> kit;
    CSimulatedDevice* device = nullptr;
    CDeviceLog log;
    std::unique_ptr<CHostWindow> host;
    IMemAPI* api = nullptr;
    IClientServices* services = nullptr;
    ITalvoVoiceData* document = nullptr;
    QPointer<QWidget> voiceEdit;
};

} // namespace demo
