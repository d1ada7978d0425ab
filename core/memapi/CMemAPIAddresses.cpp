/*
 * Turns the text address of a control into a list of candidate memory addresses, and later picks
 * the candidate that fits a window's server channel. parse leaves the parts that depend on the
 * window as negative marks; the proxy overload of assignServerChannel replaces those marks with
 * real numbers and copies the result into the proxy. assignServer does this for a whole object
 * tree in three walks: block signals, assign, then unblock and refresh. The API lock is taken
 * again in nested calls, so it must allow repeated entry from one thread.
 */
#include "core/memapi/CMemAPIAddresses.h"

#include "core/memapi/NS_LookupUtility.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/TMemApiLocker.h"
#include "memapi/TMemProxy.h"

#include <QByteArray>
#include <QWidget>

#include <cstring>
#include <vector>

namespace {

constexpr int kMaxEntries = 16;
constexpr short kUnset = -1;
// "@" and "#" parameters are stored as these offsets below zero.
constexpr int kRelativeBase = -1;
constexpr int kAnyChannelBase = -1001;
constexpr int kAnyChannelLimit = -1000;
// Marks of the window's channel ("FE") and the one after it ("FD").
constexpr short kWindowChannel = -2;
constexpr short kNextChannel = -3;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two hexadecimal digits as a signed byte; false (the position past them or
// at the end) when they are missing or not hexadecimal.
bool readSignedByte(const QByteArray& text, qsizetype& pos, short& out)
{
    if (pos + 2 > text.size()) {
        pos = text.size();
        return false;
    }
    const int high = hexValue(text[pos]);
    const int low = hexValue(text[pos + 1]);
    // The position moves on even when the digits turn out bad, so the names after them are still
    // read from the right column.
    pos += 2;
    if (high < 0 || low < 0)
        return false;
    // The 8-bit cast gives the marks their negative values: "FE" is 254 and becomes -2,
    // kWindowChannel, while "7F" stays 127.
    out = static_cast<short>(static_cast<int8_t>(high << 4 | low));
    return true;
}

struct Names {
    QByteArray block;
    QByteArray param;
    char mode = 0;
};

qsizetype scanTo(const QByteArray& text, qsizetype pos, const char* stops)
{
    // strchr also finds the zero that ends stops, so a zero byte in the text ends the scan too.
    while (pos < text.size() && !std::strchr(stops, text[pos]))
        ++pos;
    return pos;
}

// Block name, then "/", an optional mode character and the parameter name;
// leaves pos at the ";" that ends the entry, or at the end.
Names readNames(const QByteArray& text, qsizetype& pos)
{
    Names names;
    qsizetype end = scanTo(text, pos, "/;");
    names.block = text.mid(pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == '/') {
        ++pos;
        if (pos < text.size() && (text[pos] == '@' || text[pos] == '#'))
            names.mode = text[pos++];
        end = scanTo(text, pos, "/;");
        names.param = text.mid(pos, end - pos);
    }
    // Text after a second "/" is passed over, so the entry still ends at its ";".
    pos = scanTo(text, pos, ";");
    return names;
}

bool lookupNames(const Names& names, NS_LookupUtility::element_s& found)
{
    if (names.block.isEmpty())
        return false;
    return NS_LookupUtility::lookup(
               found, names.block.constData(), names.param.isEmpty() ? nullptr : names.param.constData())
           != 0;
}

// The element of -1 makes assignServerChannel pass the entry by, and the count of 0 leaves it an
// empty channel range.
IMemAPI::TSingleAddress unresolvedEntry()
{
    IMemAPI::TSingleAddress entry{};
    entry.element = kUnset;
    entry.channel = kUnset;
    entry.param = kUnset;
    entry.channelBase = 0;
    entry.channelCount = 0;
    return entry;
}

bool isUnresolved(const IMemAPI::TSingleAddress& entry)
{
    return entry.element < 0;
}

// Packs the mode into the number: for parameter 5, "@" gives -6, "#" gives -1006 and no mode keeps
// 5. assignServerChannel undoes this, which needs "@" parameters below 1000, because -1000 is the
// last value it reads as "@".
int relativeParam(char mode, int param)
{
    if (mode == '@')
        return kRelativeBase - param;
    if (mode == '#')
        return kAnyChannelBase - param;
    return param;
}

} // namespace

HRESULT CMemAPIAddresses::parse(IMemAPI::TCompleteAddress& out, const QString* namedAddress) const
{
    // An array that out already holds is not freed here, so the caller must pass a record that
    // owns none. The early returns below leave an empty list with S_OK.
    out.count = 0;
    out.addresses = nullptr;
    const int channels = m_api.MAPI_getNumChannels(0, nullptr);
    if (!namedAddress || namedAddress->size() < 2 || channels == 0)
        return S_OK;
    const QByteArray text = namedAddress->toLatin1();
    std::vector<IMemAPI::TSingleAddress> entries;
    qsizetype pos = 0;

    IMemAPI::TSingleAddress first = unresolvedEntry();
    short digits = kUnset;
    const bool digitsRead = readSignedByte(text, pos, digits);
    const Names firstNames = readNames(text, pos);
    NS_LookupUtility::element_s found{};
    if (digitsRead && lookupNames(firstNames, found)) {
        first.channel = digits;
        first.param = static_cast<short>(relativeParam(firstNames.mode, found.param));
        first.element = static_cast<short>(found.block);
        first.channelCount = static_cast<short>(channels);
        // A block number above 0xFF carries its own channel in the low byte, which replaces the
        // digits: 0x3705 becomes element 0x37, channel 5.
        if (found.block > 0xFF) {
            first.channel = static_cast<short>(found.block & 0xFF);
            first.element = static_cast<short>(found.block >> 8);
        }
    }
    // Stored even when unresolved, so that index 0 still means the first entry to
    // assignServerChannel.
    entries.push_back(first);

    // The later ranges follow the first entry's channels; if that entry is unresolved its count is
    // 0 and they start at 0.
    int base = first.channelCount;
    while (pos < text.size()) {
        ++pos; // the ";"
        // A ";" at the very end adds no entry.
        if (pos >= text.size())
            break;
        if (int(entries.size()) == kMaxEntries) {
            // Longer than any window uses: refused whole, so the control hides.
            return S_OK;
        }
        IMemAPI::TSingleAddress entry = unresolvedEntry();
        short count = 0;
        short channel = kUnset;
        const bool countRead = readSignedByte(text, pos, count);
        const bool channelRead = countRead && readSignedByte(text, pos, channel);
        const Names names = readNames(text, pos);
        entry.channelBase = static_cast<short>(base);
        // Later entries take the looked-up block and parameter as they are; a mode character is
        // read but has effect only in the first entry.
        if (countRead && channelRead && lookupNames(names, found)) {
            entry.channelCount = count;
            entry.channel = channel;
            entry.element = static_cast<short>(found.block);
            entry.param = static_cast<short>(found.param);
        }
        // An unresolved entry still uses up its count, so the ranges after it keep their place.
        // With 73 channels in the first entry, a count of "10" (16) covers 73 to 88 and the next
        // range starts at 89.
        base += countRead ? count : 0;
        entries.push_back(entry);
    }

    out.count = int(entries.size());
    // Kept raw: the record crosses IMemAPI as a plain struct; the proxy that asked frees the array.
    out.addresses = new IMemAPI::TSingleAddress[entries.size()];
    std::copy(entries.begin(), entries.end(), out.addresses);
    return S_OK;
}

// Takes the first entry that fits the channel, so the order within the named address decides
// between overlapping ones. An old connection is dropped before the new address is written.
HRESULT CMemAPIAddresses::assignServerChannel(TMemProxy* proxy, int channel) const
{
    if (channel < 0 || !proxy)
        return E_FAIL;
    TMemApiLocker locker(&m_api);
    proxy->m_memApi = &m_api;
    if (proxy->m_connected)
        proxy->disconnectMemAPI();
    auto* widget = dynamic_cast<QWidget*>(proxy);
    QObject* document = m_api.m_qself.get();
    // m_filterInstalled keeps a repeated assignment from installing the filter again.
    if (!proxy->m_filterInstalled && widget && document) {
        widget->installEventFilter(document);
        proxy->m_filterInstalled = 1;
    }
    // Parsed on the first assignment that finds a model, then kept in the proxy for later
    // channels.
    if (!proxy->m_completeAddress.addresses && m_api.memory() && !proxy->namedAddress().isEmpty()) {
        const QString address = proxy->namedAddress();
        m_api.MAPI_parse(proxy->m_completeAddress, &address);
    }
    const IMemAPI::TCompleteAddress& complete = proxy->m_completeAddress;
    for (int i = 0; i < complete.count && complete.addresses; ++i) {
        const IMemAPI::TSingleAddress& entry = complete.addresses[i];
        if (isUnresolved(entry))
            continue;
        // The first entry, with a plain parameter and a channel of -1 or above, fits every window
        // channel.
        const bool fixed = i == 0 && entry.channel >= kUnset && entry.param >= 0;
        const bool inRange = channel >= entry.channelBase && channel < entry.channelBase + entry.channelCount;
        // "#" parameters lie below -1000 and so are accepted outside the entry's range as well.
        if (!fixed && !inRange && entry.param >= kAnyChannelLimit)
            continue;
        // The proxy is itself a TSingleAddress: the marks are replaced in its own copy, and the
        // parsed list keeps them for the next assignment.
        IMemAPI::TSingleAddress& current = *proxy;
        current = entry;
        // For window channel 75 and a range starting at 73, "FE" gives channel 2 and "FD" gives 3.
        if (current.channel == kNextChannel)
            current.channel = static_cast<short>(channel - entry.channelBase + 1);
        else if (current.channel == kWindowChannel)
            current.channel = static_cast<short>(channel - entry.channelBase);
        if (current.param < 0) {
            // Reverses relativeParam: -6 gives 5, and -1006 gives 1005 and then 5. On window
            // channel 3 the parameter becomes 8.
            int q = kRelativeBase - current.param;
            if (q > 999)
                q -= 1000;
            current.param = static_cast<short>(q + channel);
        }
        proxy->m_connected = 1;
        break;
    }
    // Runs whether or not an entry fitted.
    proxy->applyConnection(channel);
    return S_OK;
}

HRESULT CMemAPIAddresses::assignServer(QObject* root, int channel) const
{
    if (m_api.MAPI_closingDown(false) == S_OK)
        return S_OK;
    TMemApiLocker locker(&m_api);
    QObject* document = m_api.m_qself.get();
    if (document)
        document->blockSignals(true);
    // The whole tree is blocked before the first proxy is assigned; with a single walk, a proxy
    // could signal others that still hold their old address.
    assignServerChannel(root, channel, kBlock);
    assignServerChannel(root, channel, kAssign);
    if (document)
        document->blockSignals(false);
    // The document's signals are back on before this walk, so the refresh runs with them enabled.
    assignServerChannel(root, channel, kUnblockAndRefresh);
    return S_OK;
}

void CMemAPIAddresses::assignServerChannel(QObject* root, int channel, EActionMode mode) const
{
    if (!root || m_api.MAPI_closingDown(false) == S_OK)
        return;
    TMemApiLocker locker(&m_api);
    for (QObject* child : root->children())
        assignServerChannel(child, channel, mode);
    // Objects that are no proxies are only walked through; their own signals are not blocked.
    auto* proxy = dynamic_cast<TMemProxy*>(root);
    if (!proxy)
        return;
    // Raised so that nothing the action triggers writes a value back.
    TMemSilentHelper silent(proxy->m_silent, kRefresh);
    switch (mode) {
    case kBlock:
        root->blockSignals(true);
        break;
    case kAssign:
        m_api.MAPI_assignServerChannel(proxy, channel);
        break;
    case kUnblockAndRefresh:
        root->blockSignals(false);
        proxy->process(nullptr, kRefresh, 1);
        break;
    }
}

// Resolves a "block/parameter" text without leading digits, and only while query->element is still
// -1. Names that are not found set both element and param to 0.
HRESULT CMemAPIAddresses::translateSymbolicNames(IMemAPI::TSymbolQuery* query) const
{
    if (!query || !query->name || query->element != kUnset)
        return S_OK;
    if (!m_api.memory())
        return E_FAIL;
    const QByteArray text(query->name);
    qsizetype pos = 0;
    const Names names = readNames(text, pos);
    NS_LookupUtility::element_s found{};
    const bool resolved = lookupNames(names, found);
    const uint16_t block = resolved ? found.block : 0;
    query->element = block != 0 ? m_api.MAPI_translateElementIndex(0, static_cast<short>(block), nullptr) : short(0);
    query->param = resolved ? short(found.param) : short(0);
    return E_FAIL;
}
