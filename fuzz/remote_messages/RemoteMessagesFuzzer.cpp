#include "core/description/ScopedRemoteCtrlMode.h"
#include "fuzz/support/ShippedHub.h"
#include "fuzz/support/SilentLogging.h"
#include "tests/core/remote/SurfaceRig.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Each input is a script of what reaches the surface manager
// (tests/core/remote/SurfaceScript.h): messages from the surface, parameter
// changes made in the editor, refreshes and timer ticks. It is played on a
// fresh manager set up on the surface's fixture on the shipped hub, from the
// fixture's initial route when its length is even and from a page deep in a
// tree when odd, and every step must leave the manager sane
// (SurfaceRig::Fault). Setting a manager up costs more than most scripts, so
// an input pays for one; the length picks, so a seed stays a whole script.

namespace {

// The description folders, written once so the parse cache keeps them.
const std::array<QString, 2>& folders()
{
    static QTemporaryDir root;
    static const std::array<QString, 2> paths = [] {
        const std::array<QByteArray, 2> routes = {QByteArray(), QByteArray("2-0-5")};
        std::array<QString, 2> made;
        for (size_t i = 0; i < routes.size(); ++i) {
            made[i] = root.filePath(QString::number(i));
            if (!QDir().mkpath(made[i])
                || !WriteSurfaceFolder(made[i], QStringLiteral(VORN_SURFACE_FIXTURES), routes[i]))
                std::abort();
        }
        return made;
    }();
    return paths;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    silenceLogging();
    // The managers' timers need the thread's event dispatcher; no event loop
    // runs, so only the scripts' ticks reach them.
    static QCoreApplication app(*argc, *argv);
    // Built with the switch off: the hub's own manager, with no surface
    // description beside the shipped set, is never set up.
    shippedHub();
    SetRemoteCtrlMode(true);
    folders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& folder = folders()[size % folders().size()];
    const QByteArrayView script(reinterpret_cast<const char*>(data), qsizetype(size));
    SurfaceRig rig(shippedHub(), folder);
    const QString fault = rig.Play(script);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
