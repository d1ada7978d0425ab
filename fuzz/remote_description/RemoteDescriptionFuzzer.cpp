#include "core/description/CIniFileJobCache.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "fuzz/support/ShippedHub.h"
#include "fuzz/support/SilentLogging.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Each input is the surface description of a fresh description folder,
// beside a fixed parts file. The manager of the shipped hub's kind reads it
// with every box recorded, and a description that reads is sent to the
// surface in full.

namespace {

RecordingProxy& surface()
{
    static RecordingProxy proxy;
    return proxy;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool readFailed(const RecordingDialogs& dialogs)
{
    for (const RecordingDialogs::Box& box : dialogs.boxes) {
        if (box.text == QStringLiteral("RemoteCtrl-MakeList"))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    shippedHub().SetMIDI(&surface(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray parts = [] {
        QFile file(QStringLiteral(VORN_REMOTE_PARTS));
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        return file.readAll();
    }();
    // A fresh folder per input: the parse cache keys by path.
    QTemporaryDir folder;
    const QString description = folder.filePath(QStringLiteral("input.tpr"));
    const QString partsPath = folder.filePath(QStringLiteral("parts.ini"));
    if (!write(partsPath, parts)
        || !write(description, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    {
        RecordingDialogs dialogs;
        CRemoteCtrlMng manager;
        manager.InitSet(&shippedHub(), 1, folder.path());
        if (!readFailed(dialogs))
            manager.Refresh(CRemoteCtrlMng::kFullRefresh);
    }
    surface().clear();
    CIniFileJobCache::Forget(description);
    CIniFileJobCache::Forget(partsPath);
    return 0;
}
