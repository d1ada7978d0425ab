// The stand-in host: loads the editor from the bundle, connects it to the
// host's ports (the embedded simulated device among them) and shows its
// page; or, headless, runs the editor's life once without a window.
#include "host/app/CEditorSession.h"
#include "host/app/CHostOptions.h"
#include "host/app/CHostWindow.h"
#include "host/app/CProjectFile.h"
#include "host/app/CScreenGrab.h"
#include "host/device/CDeviceLog.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CHostKit.h"
#include "host/kit/CStartupClock.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kClosePollMs = 20;
// A send at the device's own pace ends well within this bound.
constexpr int kMaxClosePolls = 1500;

void say(const QString& text)
{
    std::fprintf(stderr, "vorn_host: %s\n", qUtf8Printable(text));
}

// The program sits in Contents/MacOS of the bundle.
QString bundleFolder(const CHostOptions& options)
{
    if (!options.bundle.isEmpty())
        return QDir(options.bundle).absolutePath();
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cd(QStringLiteral("../.."));
    return folder.absolutePath();
}

// A run without a window needs no display: where none is set, it takes the
// offscreen platform. Decided before the application exists, which would
// otherwise abort without a display.
void chooseWindowlessPlatform(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return;
    if (!CHostOptions::needsWindow(arguments))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runHeadless(CHostKit& kit, const CHostOptions& options)
{
    CEditorSession session(kit, options.workerCalls);
    CProjectFile::Contents contents;
    QString error;
    if (!options.project.isEmpty() && !CProjectFile::read(options.project, contents, &error)) {
        say(error);
        return 1;
    }
    const bool project = !options.project.isEmpty();
    bool ok = session.open(project ? &contents.state : nullptr,
                           project ? &contents.classId : nullptr,
                           QFileInfo(options.project).fileName());
    if (!ok && session.stateRefused())
        say(CEditorSession::stateNotLoaded(options.project) + QLatin1Char(' ') + session.errorString());
    else if (!ok)
        say(session.errorString());
    if (ok && !options.saveOnExit.isEmpty()) {
        contents.classId = session.classId();
        ok = session.save(contents.state, true) && CProjectFile::write(options.saveOnExit, contents, &error);
        if (!ok)
            say(error.isEmpty() ? session.errorString() : error);
    }
    if (!session.close()) {
        say(session.errorString());
        ok = false;
    }
    return ok ? 0 : 1;
}

// Each modal window, topmost first, as Escape would; one that refuses
// (a dialog busy with the device) stays.
void dismissModalWindows()
{
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        if (dialog->isVisible())
            return;
    }
}

int runWindow(QApplication& app, CHostKit& kit, const CHostOptions& options)
{
    CHostWindow window(kit, options);
    int exitCode = 0;
    CScreenGrab grab(options.screenshot);
    QTimer closing;
    closing.setInterval(kClosePollMs);
    QObject::connect(&window, &CHostWindow::pageShown, &window, [&] {
        if (options.reportStartup) {
            // The mark counts the page's first paint, which the user waits for too.
            window.repaint();
            CStartupClock::mark("first paint");
            say(QStringLiteral("page shown at %1 ms").arg(QDateTime::currentMSecsSinceEpoch()));
            for (const QString& line : CStartupClock::report())
                say(line);
        }
        window.applyPlacements();
        if (!options.screenshot.isEmpty())
            grab.start();
    });
    QObject::connect(&grab, &CScreenGrab::finished, &window, [&](bool written, const QString& error) {
        if (!written) {
            say(error);
            exitCode = 1;
        }
        closing.start();
    });
    // A modal window of the editor runs a loop of its own: the preset receive
    // dialog of a first start is dismissed, a dialog busy with the device (the
    // start's send of the edit) ends by itself, and the host closes once no
    // such loop runs, or at the bound. Tool windows of the editor must not
    // keep the program alive.
    int closePolls = 0;
    QObject::connect(&closing, &QTimer::timeout, &window, [&] {
        dismissModalWindows();
        if (QApplication::activeModalWidget() && ++closePolls < kMaxClosePolls)
            return;
        closing.stop();
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    CStartupClock::mark("host window shown");
    // The first page comes up from the event loop, with the window mapped.
    QTimer::singleShot(0, &window, [&] {
        CStartupClock::mark("event loop reached");
        if (!window.startUp() && !options.screenshot.isEmpty()) {
            exitCode = 1;
            grab.start();
        }
    });
    const int result = app.exec();
    return exitCode ? exitCode : result;
}

// The test switches that make the embedded device misbehave.
bool setUpDevice(CSimulatedDevice& device, const CHostOptions& options)
{
    device.setPacing(options.devicePacing);
    if (options.deviceFault.isEmpty())
        return true;
    CDeviceFault fault;
    if (!CDeviceFault::parse(options.deviceFault, fault)) {
        say(QStringLiteral("--device-fault: unknown fault %1; the faults are %2")
                .arg(options.deviceFault, CDeviceFault::names().mid(1).join(QLatin1Char(','))));
        return false;
    }
    device.injectFault(fault);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    CStartupClock::begin();
    chooseWindowlessPlatform(argc, argv);
    QApplication app(argc, argv);
    CStartupClock::mark("application made");
    QApplication::setApplicationName(QStringLiteral("VORN host"));
    CHostOptions options;
    QString error;
    if (!CHostOptions::parse(QApplication::arguments(), options, &error)) {
        say(error);
        return 2;
    }
    if (options.help) {
        std::fputs(qUtf8Printable(CHostOptions::usage()), stdout);
        return 0;
    }
    // Made before the kit: the device writes to it until the kit is gone.
    CDeviceLog deviceLog;
    if (!options.deviceLog.isEmpty() && !deviceLog.open(options.deviceLog, &error)) {
        say(error);
        return 1;
    }
    CHostKit kit(bundleFolder(options));
    if (!kit.start()) {
        say(kit.errorString());
        return 1;
    }
    if (!options.deviceLog.isEmpty())
        deviceLog.attach(*kit.device());
    if (!setUpDevice(*kit.device(), options))
        return 2;
    return options.headless ? runHeadless(kit, options) : runWindow(app, kit, options);
}
