#pragma once

#include "core/console_global.h"
#include "memapi/IMemAPI.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

class IStream;
class QDataStream;
class TalvoIMemAPI;

// The editor's whole state in the host's project: the numbered preferences,
// the voice library, the edit buffer and the window list, framed for the
// host's stream; and the older layout with its fixed header.
class CONSOLE_EXPORT CMemAPIStateStream {
public:
    // The voice library, edit-buffer marker, voice type and edit buffer of
    // the state stream; the memory model writes and reads them unless a test
    // supplies its own. Both answer true on success. find answers where in
    // the bytes, at or after from, the items may begin, or -1.
    class StateItems {
    public:
        virtual ~StateItems() = default;
        virtual bool save(QDataStream& stream) = 0;
        virtual bool load(QDataStream& stream) = 0;
        virtual qsizetype find(const QByteArray& bytes, qsizetype from) const = 0;
    };

    explicit CMemAPIStateStream(TalvoIMemAPI& api) : m_api(api) {}
    CMemAPIStateStream(const CMemAPIStateStream&) = delete;
    CMemAPIStateStream& operator=(const CMemAPIStateStream&) = delete;

    HRESULT saveViaStream(QDataStream& stream);
    // S_FALSE when the preferences were damaged and only the items after
    // them were loaded.
    HRESULT loadViaStream(QDataStream& stream);
    HRESULT saveIStream(IStream* stream);
    HRESULT loadIStream(IStream* stream);
    void setStateItems(std::unique_ptr<StateItems> items);

private:
    bool saveStateItems(QDataStream& stream);
    bool loadStateItems(QDataStream& stream);
    qsizetype findStateItems(const QByteArray& bytes, qsizetype from) const;
    bool loadStateItemsAfter(QDataStream& stream, qint64 start);
    void keepLibraryFile();
    void restoreLibraryFile();
    void keepEditBufferMark();
    void restoreEditBufferMark();
    void forgetDocumentMarks();
    // The slot the edit buffer was loaded from, after the window list.
    void saveEditOrigin(QDataStream& stream);
    void restoreEditOrigin(QDataStream& stream);
    HRESULT loadCurrentLayout(IStream* stream);
    HRESULT loadOlderLayout(IStream* stream, const char* headerStart);

    TalvoIMemAPI& m_api;
    std::unique_ptr<StateItems> m_stateItems;
};

// The largest editor state the host's stream carries (what the persist
// stream announces); a longer length field is damage.
constexpr uint32_t kMaxEditorState = 0x1000000;
// The host's stream in whole counts: a write or read that moves fewer bytes
// than asked fails. 4-byte integers are big-endian on every processor.
CONSOLE_EXPORT HRESULT write_all(IStream* stream, const void* data, ULONG count);
CONSOLE_EXPORT HRESULT read_all(IStream* stream, void* data, ULONG count);
CONSOLE_EXPORT HRESULT write_int4(IStream* stream, uint32_t value);
CONSOLE_EXPORT HRESULT read_int4(IStream* stream, uint32_t& value);
// A 4-byte length, then that many bytes; a length above kMaxEditorState is
// damage (E_FAIL, nothing read past the length).
CONSOLE_EXPORT HRESULT read_counted(IStream* stream, QByteArray& payload);
