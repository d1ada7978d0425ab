#pragma once

#include "host/app/app_global.h"
#include "platform/corefoundation/CFUUID.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The host's project file: the 8 bytes "VORNPRJ1", the editor's 16-byte
// class identifier, the state's length as a 32-bit big-endian number, then
// the state as the editor's persist stream wrote it. Files are outside
// input: a file that is cut short, longer than its length says, larger than
// the editor's largest state or of another kind is refused as a whole.
class HOSTAPP_EXPORT CProjectFile {
public:
    static constexpr char kMagic[] = "VORNPRJ1";
    static constexpr int kMagicSize = 8;
    static constexpr int kHeaderSize = kMagicSize + 16 + 4;
    // The largest state the editor announces (GetSizeMax).
    static constexpr uint32_t kMaxState = 0x1000000;

    struct Contents {
        CFUUIDBytes classId{};
        QByteArray state;
    };

    static QByteArray encode(const Contents& contents);
    // False with the reason in *error; out is untouched then.
    static bool decode(const QByteArray& bytes, Contents& out, QString* error);

    // Writes through QSaveFile: a failed write leaves the old file.
    static bool write(const QString& path, const Contents& contents, QString* error);
    static bool read(const QString& path, Contents& out, QString* error);
};
