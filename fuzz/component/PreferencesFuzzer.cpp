#include "component/EditorIPrefsQuery.h"
#include "fuzz/support/SilentLogging.h"

#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the input as the preferences part of a project: a read either
// succeeds or leaves the values as they were.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EditorIPrefsQuery prefs(nullptr);
    prefs.setProperty(519, 9);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_3_3);
    if (prefs.readFromStream(stream) != S_OK && prefs.getProperty(519).toInt() != 9)
        std::abort();
    return 0;
}
