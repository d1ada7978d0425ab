#include "component/CUserInterfaceServer.h"
#include "fuzz/support/SilentLogging.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the input as a window layout from a project: whatever it holds, the
// server keeps whole entries of four values only.

namespace {

struct Harness {
    Harness()
    {
        static int argc = 1;
        static char name[] = "vorn_fuzz_window_layout";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        server = new CUserInterfaceServer(nullptr);
    }
    QApplication* app;
    CUserInterfaceServer* server;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_3_3);
    if (harness.server->CS_loadViaStream(stream) != S_OK || harness.server->savedLayout().size() % 4 != 0)
        std::abort();
    return 0;
}
