/*
 * Sends the memory interface's bytes to the host as events, hands incoming bytes to the memory
 * interface, and keeps a directory of the host's ports. updatePortInformation fills m_ports from
 * the host and builds the labels in m_plugs from it; selectPort looks an identifier up in m_ports
 * and has the host register, move or release the port. write uses the port number selectPort
 * stored and sends nothing while that is 0. A refresh through the port list service sets the
 * numbers back to 0, so ports must be selected again before anything is sent.
 */
#include "component/TInputOutput.h"

#include "component/CompIMPInitialise.h"
#include "memapi/IMemAPI.h"
#include "platform/zix/IMPAsyncOutput.h"
#include "platform/zix/IMPPortConnectionService.h"
#include "platform/zix/IMPPortListService.h"
#include "platform/zix/MPTypes.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

namespace {

std::atomic<uint64_t> s_sequence{0};

// Row r of the channel-message table: type bit 0x20 << r, status (8 + r) << 4.
constexpr int kChannelLengths[7] = {3, 3, 3, 3, 2, 2, 3};
constexpr int kRefreshDelayMs = 50;
const QString kUnknownPortName = QStringLiteral("<unknown port name>");

} // namespace

// Indexed by row + 2 * index: index 0 uses entries 0 and 1 and gets no suffix, index 1 uses
// entries 2 and 3.
const char* const TInputOutput::kSuffixTable[4] = {nullptr, nullptr, "- Remote", "- Remote"};

uint64_t TInputOutput::nextSequence()
{
    return s_sequence.fetch_add(1, std::memory_order_relaxed);
}

uint32_t TInputOutput::channelType(unsigned char status)
{
    if (status < 0x80 || status > 0xEF)
        return 0;
    // The high nibble, 8 to 14, becomes a shift of 0 to 6: 0x90 gives 0x20 << 1 = 0x40, and 0xE0
    // gives 0x800.
    return 0x20u << ((status >> 4) - 8);
}

int TInputOutput::channelLength(uint32_t type, unsigned char* status)
{
    // The reverse of channelType: 0x200 is 0x20 << 4, so row 4 answers status 0xC0 and length 2. A
    // type with several bits set matches no row and leaves status untouched.
    for (int row = 0; row < 7; ++row) {
        if (type == (0x20u << row)) {
            *status = static_cast<unsigned char>((8 + row) << 4);
            return kChannelLengths[row];
        }
    }
    return 0;
}

unsigned short* TInputOutput::select_port_helper(const char* const* table, int i)
{
    if (!table || i < 0 || i >= 4 || !table[i])
        return nullptr;
    return CreateOLEString(QString::fromLatin1(table[i]));
}

TInputOutput::TInputOutput(CompIMPInitialise* owner, IMPAsyncOutput* output, int index)
    : m_output(output), m_owner(owner), m_index(index)
{
    updatePortInformation();
}

TInputOutput::~TInputOutput()
{
    // Both ports are given back while the connection service they are released through is still
    // held.
    releasePort(m_selected[1], 1, m_index);
    releasePort(m_selected[0], 0, m_index);
    clearRow(0);
    clearRow(1);
    if (m_portConnection)
        m_portConnection->Release();
    if (m_portList)
        m_portList->Release();
}

void TInputOutput::Release()
{
    delete this;
}

void TInputOutput::connect(IMemAPI& memApi)
{
    m_memAPI = &memApi;
}

int TInputOutput::read(int length, const void* data, bool sysex, bool channel)
{
    if (!m_memAPI)
        return 0;
    return m_memAPI->MAPI_readMIDIFromPort(m_index, data, length, sysex, channel) == S_OK ? length : 0;
}

bool TInputOutput::fillChannelEvent(tagMPEVENT& event, int length, const unsigned char* bytes) const
{
    const uint32_t type = channelType(bytes[0]);
    // The limit of 5 is the status and the four data bytes the loop can copy. 0x93 0x3C 0x40 gives
    // type 0x40, channel 3 and data 0x3C, 0x40.
    if (!type || length > 5)
        return false;
    event.type = type;
    event.channel = bytes[0] & 0x0F;
    event.length = 0;
    for (int i = 1; i < length && i <= 4; ++i)
        event.data.bytes[i - 1] = bytes[i];
    return true;
}

int TInputOutput::write(int length, const void* data)
{
    // An empty or missing message reads nothing.
    if (length <= 0 || !data)
        return 0;
    if (!m_memAPI || !m_output || m_selected[1].portNumber == 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    tagMPEVENT event;
    if (bytes[0] == 0xF0) {
        // The host takes system exclusive without its F0 and copies the bytes.
        event.type = kMPEventSysEx;
        // F0 01 02 F7 has length 4 and leaves as 3 bytes starting at 01.
        event.length = length - 1;
        event.data.pointer = const_cast<unsigned char*>(bytes + 1);
    } else if (!fillChannelEvent(event, length, bytes)) {
        // A message that fits no channel event is dropped, yet answers 1 just as a sent one does.
        return 1;
    }
    event.port = m_selected[1].portNumber;
    event.sequence = nextSequence();
    event.version = 1;
    return m_output->MPSendEvents(&event, 1) == S_OK ? 1 : 0;
}

QUuid TInputOutput::portIdentity(int row) const
{
    if (row < 0 || row >= kRows)
        return QUuid();
    return m_selected[row].portId;
}

int TInputOutput::selectPorts(const QUuid* ids, int index)
{
    // Reads two identifiers, so ids must hold both the input at 0 and the output at 1.
    selectPort(ids[1], 1, index);
    selectPort(ids[0], 0, index);
    return 0;
}

void TInputOutput::clearRow(int row)
{
    TMIDIPortList& table = m_ports[row];
    for (int i = 0; i < table.count && table.entries; ++i)
        std::free(table.entries[i].name);
    std::free(table.entries);
    // The row owns its entries and their names. Resetting the table makes a second clearRow
    // harmless, and clearing before MPGetPorts refills it keeps the old list from leaking.
    table = {0, nullptr};
    m_plugs[row].clear();
}

void TInputOutput::updatePortInformation()
{
    IUnknown* host = m_owner ? m_owner->host() : nullptr;
    if (!m_portList && host)
        host->QueryInterface(IMPPortListServiceUUIDBytes, reinterpret_cast<LPVOID*>(&m_portList));
    if (m_portList) {
        for (int row = 0; row < kRows; ++row) {
            // The host's port list settles a moment after a change.
            NS_Utilities::milisecondDelay(kRefreshDelayMs);
            clearRow(row);
            m_selected[row].portNumber = 0;
            m_portList->MPGetPorts(row == 1, &m_ports[row]);
        }
    }
    if (!m_portConnection && host)
        host->QueryInterface(IMPPortConnectionServiceUUIDBytes, reinterpret_cast<LPVOID*>(&m_portConnection));
    for (int row = 0; row < kRows; ++row) {
        const TMIDIPortList& table = m_ports[row];
        for (int i = 0; i < table.count && table.entries; ++i) {
            const TMIDIPortEntry& entry = table.entries[i];
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.name), NS_Utilities::wideStrLen(entry.name));
            // Port 3 named Keys gets the label "3;Keys". portIdentity compares whole labels, so
            // the number tells apart ports that share a name.
            m_plugs[row].insert(entry.id, QStringLiteral("%1;%2").arg(entry.portNumber).arg(name));
        }
    }
}

bool TInputOutput::referPort(const QUuid& id, int row, unsigned long* portNumber) const
{
    const TMIDIPortList& table = m_ports[row];
    for (int i = 0; i < table.count && table.entries; ++i) {
        if (std::memcmp(&table.entries[i].id, &id, sizeof(QUuid)) == 0) {
            if (portNumber)
                *portNumber = static_cast<unsigned long>(table.entries[i].portNumber);
            return true;
        }
    }
    if (portNumber)
        *portNumber = 0;
    return false;
}

// The outcome depends on whether the row was registered and whether the new identifier is listed.
// Registered but not listed releases the old port, registered with another identifier moves it,
// and not registered but listed registers it. In the remaining cases the host is not called.
void TInputOutput::selectPort(const QUuid& id, int row, int index)
{
    TIOPORTINFO& old = m_selected[row];
    unsigned long number = 0;
    const bool found = referPort(id, row, &number);
    const int group = index - 1;
    if (!m_portConnection) {
        old.registered = found ? 1 : 0;
    } else if (old.registered == 1) {
        if (!found) {
            m_portConnection->MPRegisterPort(kMPReleasePort,
                                             &old.portId,
                                             select_port_helper(kSuffixTable, row + 2 * index),
                                             &CompIMPInitialise::guid,
                                             m_owner,
                                             group);
            old.registered = 0;
        } else if (id != old.portId) {
            m_portConnection->MPRegisterPort(kMPMovePort,
                                             &id,
                                             select_port_helper(kSuffixTable, row + 2 * index),
                                             &CompIMPInitialise::guid,
                                             m_owner,
                                             group);
        }
    } else if (found) {
        const HRESULT answer = m_portConnection->MPRegisterPort(kMPRegisterPort,
                                                                &id,
                                                                select_port_helper(kSuffixTable, row + 2 * index),
                                                                &CompIMPInitialise::guid,
                                                                m_owner,
                                                                group);
        // A failed registration leaves the flag at 0, so the next selection tries to register
        // again.
        old.registered = answer >= 0 ? 1 : 0;
    }
    // Stored last, because the release and move branches need the previous identifier. An unlisted
    // port is remembered too, with number 0: portIdentity still answers it while write sends
    // nothing.
    old.portId = id;
    old.portNumber = static_cast<int>(number);
}

void TInputOutput::releasePort(TIOPORTINFO& record, int, int index)
{
    if (m_portConnection && record.registered)
        m_portConnection->MPRegisterPort(
            kMPReleasePort, &record.portId, nullptr, &CompIMPInitialise::guid, m_owner, index - 1);
    // The blank record keeps a second release of this row from reaching the host.
    record = TIOPORTINFO();
}

QUuid TInputOutput::portIdentity(const QString& label, bool output)
{
    const QMap<QUuid, QString>& map = m_plugs[output ? 1 : 0];
    // The map is keyed by identifier, so a label needs a scan; an unknown one ends in the null
    // identifier.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == label)
            return it.key();
    }
    return QUuid();
}

QString TInputOutput::portName(const QUuid& id)
{
    for (const QMap<QUuid, QString>& map : m_plugs) {
        const auto it = map.constFind(id);
        if (it != map.cend())
            return it.value();
    }
    return kUnknownPortName;
}

int TInputOutput::numberOfPlugs(bool output)
{
    return static_cast<int>(m_plugs[output ? 1 : 0].size());
}

const QMap<QUuid, QString> TInputOutput::plugs(bool output)
{
    // Returned by value, so a later refresh does not change the map a caller is holding.
    return m_plugs[output ? 1 : 0];
}
