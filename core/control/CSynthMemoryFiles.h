#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QEvent>
#include <QString>
#include <QStringList>

class CLibraryFile;
class CPrmCtrl;
class CSynthMemory;
class IStream;
class QDataStream;

// Posted to the memory interface's document object when a project's library
// loaded with voices whose values the device does not take: the load may run
// on any thread, the document names them in the GUI thread.
class CONSOLE_EXPORT StreamVoicesRefused : public QEvent {
public:
    static constexpr int kType = 3286;
    explicit StreamVoicesRefused(const QStringList& voices);
    QStringList voices;
};

// Documents: the voice library moved between voice memory and a file, the
// memory interface's data stream or the host's stream, each under the
// memory-API lock, since bulk data may be stored meanwhile.
class CONSOLE_EXPORT CSynthMemoryFiles {
public:
    explicit CSynthMemoryFiles(CSynthMemory& memory);
    CSynthMemoryFiles(const CSynthMemoryFiles&) = delete;
    CSynthMemoryFiles& operator=(const CSynthMemoryFiles&) = delete;

    // failure, when given, receives why a load or save failed; refused, the
    // loaded voices that hold values the device does not take.
    bool loadFile(const QString& path, QString* failure, QStringList* refused = nullptr);
    int saveFile(const QString& path, QString* failure);
    // The image, the tag, the kind of the edit buffer's contents and the
    // edit buffer.
    int saveViaStream(QDataStream& stream);
    // Loads nothing unless the image passes the checks of a library file and
    // the edit-buffer record after it is whole; out-of-range voices load and
    // are named (StreamVoicesRefused).
    int loadViaStream(QDataStream& stream);
    // Where in the bytes, at or after from, a record saveViaStream wrote may
    // begin: at an image count that ends exactly where the edit buffer's tag
    // begins. -1 when nowhere.
    static qsizetype FindStreamRecord(const QByteArray& bytes, qsizetype from);
    bool loadIStream(IStream* stream);
    // A document opened for import, or null and, when given, why in failure;
    // the caller owns it.
    CLibraryFile* GetVoiceImportLibrary(const QString& path, QString* failure);
    // The kind of what the edit buffer holds: that of its category when it
    // came from one, the kind of the last edit-buffer dump otherwise; -1
    // without a model.
    int EditBufferKind() const;

private:
    // The edit buffer a project stream carries, checked before it is applied.
    struct EditBufferRecord {
        int kind = -1;
        int category = -1; // where a buffer of another size than the current one goes
        QByteArray bytes;
        bool usable = false; // false when the stream had none, or one no voice type holds
    };
    bool ReadEditBufferRecord(QDataStream& stream, CPrmCtrl& hub, EditBufferRecord& out);
    static bool SkipEditBuffer(QDataStream& stream, quint32 length, EditBufferRecord& out);
    static bool CutShort();
    void ApplyEditBufferRecord(CPrmCtrl& hub, const EditBufferRecord& record);
    static bool IsKnownKind(CPrmCtrl& hub, int kind);
    static int CategoryForEditBuffer(CPrmCtrl& hub, int kind, quint32 length);
    static int EditBufferKind(CPrmCtrl& hub);
    // Only the last load's voices are named: a warning still waiting is
    // withdrawn.
    void ReportRefusedVoices(const QStringList& voices) const;

    CSynthMemory& m_memory;
};
