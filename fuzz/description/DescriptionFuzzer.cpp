#include "core/control/CBulk.h"
#include "core/description/CAsgnStyle.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CHdr.h"
#include "core/description/CIniFileJobCache.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/CDizMem.h"
#include "fuzz/support/SilentLogging.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Writes each input as a description file and runs every reader that takes a
// description path over it.

namespace {

// Every input goes to the same file; the parse cache forgets it after each
// run, so the next input is parsed afresh and the cache does not grow.
QString writeInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("input.tpm"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

// The readers that need the message templates (and the block list) get them
// only when those read, as the hub builds its model.
void readAll(const QString& path)
{
    CMidiFormat formats;
    const bool haveFormats = formats.MakeList(path);

    CEditorBlk blocks;
    blocks.InitSet(nullptr, &formats);
    const bool haveBlocks = haveFormats && blocks.MakeList(path);

    CDispStyle displays;
    displays.MakeList(path, nullptr);
    CAsgnStyle assigns;
    assigns.MakeList(path, nullptr);
    CHdr headers;
    headers.MakeList(path);
    if (!haveFormats)
        return;

    CBlkAdrs layouts;
    layouts.InitSet(&formats);
    layouts.MakeList(path);

    CDizMem voices;
    voices.InitSet(haveBlocks ? &blocks : nullptr, &formats, nullptr);
    const bool haveVoices = haveBlocks && voices.MakeList(path);

    CBulk bulk;
    bulk.InitSet(nullptr, haveBlocks ? &blocks : nullptr, haveVoices ? &voices : nullptr, &formats);
    bulk.MakeList(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = writeInput(data, size);
    readAll(path);
    CIniFileJobCache::Forget(path);
    return 0;
}
