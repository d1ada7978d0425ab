/*
 * Turns reads and writes by block, element and parameter number into integer values on the one hub
 * it owns. A write is checked against the parameter's limits, laid out as big-endian bytes and
 * given to the hub to store; a read brings the stored bytes back through the hub's conversion. The
 * plug-in board and its two bank parameters are addressed by list index, so choosing a board or an
 * MSB also sets what depends on it. m_mainHub owns the hub, while m_libraryHub points to it once
 * its memory map is built and is what Hub() tests.
 */
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "utilities/UserDialogs.h"

#include <QMessageBox>
#include <QObject>

#include <algorithm>
#include <cstring>

namespace {

// Parameters 0 to 63 of the board element are announced as changed after a board is chosen.
constexpr int kBoardBlockParams = 64;
// Blocks 1 and 2 are the part-status pseudo-blocks: no stored flags.
constexpr int kStatusBlocks[] = {1, 2};
constexpr int kValueBuffer = CPrmCtrl::kValueBuffer;

bool isBoardEntry(int block, int element, int param)
{
    return block == CSynthMemory::kPluginBlock && element == CSynthMemory::kBoardElement
           && param == CSynthMemory::kBoardParam;
}

bool isBank(int block, int element)
{
    return block == CSynthMemory::kPluginBlock && element == CSynthMemory::kBankElement;
}

// The device address of (block, element, param), each taken modulo 256.
QByteArray deviceAddress(long block, long element, long param)
{
    QByteArray address(3, '\0');
    address[0] = char(block & 0xFF);
    address[1] = char(element & 0xFF);
    address[2] = char(param & 0xFF);
    return address;
}

bool isStatusBlock(long block)
{
    return std::find(std::begin(kStatusBlocks), std::end(kStatusBlocks), block) != std::end(kStatusBlocks);
}

} // namespace

CSynthMemory::CSynthMemory(IMemAPI* memApi, const QString& descriptionFolder)
    : m_memApi(memApi),
      m_descriptionFolder(descriptionFolder),
      m_texts(*this),
      m_banks(*this),
      m_voices(*this),
      m_bulk(*this),
      m_cache(*this),
      m_files(*this)
{
    // Runs in the body, once the helper members that were given this object have been constructed.
    InitDefaultSettings();
    m_openWindowVoiceType = -1;
}

CSynthMemory::CSynthMemory(IMemAPI* memApi) : CSynthMemory(memApi, QString())
{
}

CSynthMemory::~CSynthMemory()
{
    // Cleared first, and the hub moved to a local, so that a call coming back during the hub's
    // destruction finds Hub() null.
    m_libraryHub = nullptr;
    std::unique_ptr<CPrmCtrl> hub = std::move(m_mainHub);
    hub.reset();
}

// The first call creates the hub; a later call rebuilds the map inside the same hub object, so
// pointers to that object stay valid. Either way the edit buffer's origin, the voice banks and the
// plug-in voices are set up again afterwards.
void CSynthMemory::InitDefaultSettings()
{
    if (m_mainHub) {
        // A rebuild that fails leaves the model unusable: nothing reaches it.
        m_libraryHub = m_mainHub->CreatePrmCtrl(0, m_descriptionFolder) ? m_mainHub.get() : nullptr;
        if (!m_libraryHub) {
            qCWarning(controlLog) << "the memory map could not be rebuilt";
            return;
        }
    } else {
        m_mainHub = std::make_unique<CPrmCtrl>(m_memApi);
        if (!m_mainHub->CreatePrmCtrl(0, m_descriptionFolder)) {
            NS_Utilities::UserDialogs::instance().message(
                QMessageBox::Critical,
                nullptr,
                QStringLiteral("TALVO-VORN Voice Editor"),
                QStringLiteral("Failed creating memory map!\n - Check your QNEditor folder is installed correctly"),
                QMessageBox::Ok,
                QMessageBox::Ok);
            // Returns before m_libraryHub is set, so the set-up below does not run on a hub
            // without a map.
            return;
        }
        m_libraryHub = m_mainHub.get();
    }
    m_libraryHub->ResetLink();
    // The rebuilt library holds its initial voices: the edit, of the kind it
    // was, came from none of them, and a store must not take its old slot.
    CBulk& bulk = m_libraryHub->GetBulk();
    bulk.SetEditBuffKind(EditBufferKind());
    bulk.SetEditBuffVoice(-1, -1);
    m_voiceBanks.InitSettings(m_libraryHub);
    if (CPrmCtrl::IsRemoteCtrlMode())
        m_mainHub->GetRemoteCtrlMng().SetVoiceBanks(&m_voiceBanks);
    // Voices of the plug-in template are put in their initial state one by one; categories of
    // other templates keep what the rebuild gave them.
    for (int c = 0; c < m_libraryHub->GetLibCateNum(); ++c) {
        const VCEMEM_CATEGORYINFO category = m_libraryHub->GetLibCateInfo(c);
        if (category.templateNo != kPluginTemplate)
            continue;
        for (int v = 0; v < category.voiceNum; ++v)
            m_libraryHub->InitVoice(short(c), short(v));
    }
}

// Null while the memory map is unusable, even though the hub object itself may exist. Callers test
// this before they touch parameters.
CPrmCtrl* CSynthMemory::Hub() const
{
    return m_libraryHub ? m_mainHub.get() : nullptr;
}

int CSynthMemory::VoiceCount(int category) const
{
    return m_libraryHub && category >= 0 && category < m_libraryHub->GetLibCateNum()
               ? m_libraryHub->GetLibCateInfo(category).voiceNum
               : 0;
}

// Tests the pointers themselves and not Hub(), so the channel reaches the main hub even when its
// map could not be built.
void CSynthMemory::SetMidiCh(int channel)
{
    if (m_mainHub)
        m_mainHub->SetMidiCh(static_cast<unsigned char>(channel));
    if (m_libraryHub)
        m_libraryHub->SetMidiCh(static_cast<unsigned char>(channel));
}

// Fills address even when it returns false. A parameter of size 0 counts as not found, so callers
// can rely on at least one byte.
bool CSynthMemory::ParamInfo(int block, int element, int param, QByteArray& address, PRMINFO& info) const
{
    CPrmCtrl* hub = Hub();
    address = deviceAddress(block, element, param);
    return hub && hub->GetPrmInfo(0, reinterpret_cast<unsigned char*>(address.data()), info) && info.size > 0;
}

// The number of bytes that hold the converted integer, which can be fewer than the parameter's own
// size: with size 8, style 1 gives 2, style 2 gives 1, style 6 gives 4 and other styles give 8.
int CSynthMemory::ValueLength(const PRMINFO& info)
{
    switch (info.asgnStyle) {
    case 1:
        return std::min<int>(2, info.size);
    case 2:
        return 1;
    case 6:
        return info.size / 2;
    default:
        return info.size;
    }
}

int CSynthMemory::ConvDataToInt(int len, const unsigned char* bytes)
{
    return int(CPrmCtrl::GetCnvData(len, bytes));
}

void CSynthMemory::ConvIntToData(int len, long value, unsigned char* out)
{
    // Bytes above the low four repeat the sign, because a 32-bit value cannot be shifted that far.
    // So 300 in two bytes is 01 2C, and -2 in five bytes is FF FF FF FF FE.
    const unsigned char fill = value < 0 ? 0xFF : 0x00;
    for (int i = 0; i < len; ++i) {
        const int fromLast = len - 1 - i;
        out[i] = fromLast < 4 ? static_cast<unsigned char>(uint32_t(value) >> (8 * fromLast)) : fill;
    }
}

// Takes the value as it is, with no index translation, which is why the board and bank setters end
// here. An unknown parameter or a value outside its limits returns 0 and stores nothing.
int CSynthMemory::SetIndParamAndDirtyInternal(int block, unsigned long element, unsigned long param, long value,
                                              unsigned long flags)
{
    QByteArray address;
    PRMINFO info;
    if (!ParamInfo(block, int(element), int(param), address, info))
        return 0;
    // Both limits are inclusive, and a limit the parameter lacks counts as 0: with no minimum and
    // a maximum of 127, the values 0 to 127 pass.
    if (value < ParamLimit(address, info, false) || value > ParamLimit(address, info, true)) {
        qCWarning(controlLog) << "value" << value << "is outside the range of" << address.toHex();
        return 0;
    }
    unsigned char in[kValueBuffer] = {};
    ConvIntToData(ValueLength(info), value, in);
    return Hub()->StoreEditorValue(
        reinterpret_cast<unsigned char*>(address.data()), in, info, static_cast<unsigned char>(flags & 0xFF));
}

// For the board entry and the bank MSB and LSB the value is a position in a list and goes to its
// own setter; other parameters, the voice number among them, are stored directly.
int CSynthMemory::SetIndParamAndDirty(int block, unsigned long element, unsigned long param, long value,
                                      unsigned long flags)
{
    if (!Hub())
        return 0;
    if (isBoardEntry(block, int(element), int(param)))
        return SetBoardEntry(value, flags);
    if (isBank(block, int(element)) && param == kBankMSB)
        return SetBankMSBIndex(value, flags);
    if (isBank(block, int(element)) && param == kBankLSB)
        return SetBankLSBIndex(value, flags);
    return SetIndParamAndDirtyInternal(block, element, param, value, flags);
}

// The stored value of the board entry is the board's identifier: entry i
// is row i of the identifier table.
int CSynthMemory::SetBoardEntry(long value, unsigned long flags)
{
    CPrmCtrl* hub = Hub();
    const int boards = hub->GetPlugInBoardNum();
    // Entry 0 means no board, so with three boards the values 0 to 3 are accepted.
    if (value < 0 || value > boards) {
        qCWarning(controlLog) << "board entry" << value << "is not in the board list";
        return 0;
    }
    // Entries count from 1 and boards from 0: entry 2 is board 1, and entry 0 becomes -1, which
    // skips the selection.
    const int board = int(value) - 1;
    if (board >= 0)
        hub->SelectPlugInBoard(board, false);
    if (!SetIndParamAndDirtyInternal(kPluginBlock, kBoardElement, kBoardParam, value, flags))
        return 0;
    if (value == 0)
        return 1;
    CPlugInBoardBlk& list = hub->GetPlugInBoardBlk();
    // A new board starts on its first MSB and on the first LSB listed under that MSB; an empty
    // list gives 0.
    const int msb = list.GetMSBCount(board) > 0 ? list.GetMSB(board, 0) : 0;
    const int lsb = list.GetLSBCount(board, msb) > 0 ? list.GetLSB(board, msb, 0) : 0;
    // These are bank numbers already taken from the lists, so they bypass the index setters, which
    // would look them up a second time.
    SetIndParamAndDirtyInternal(kPluginBlock, kBankElement, kBankMSB, msb, flags);
    SetIndParamAndDirtyInternal(kPluginBlock, kBankElement, kBankLSB, lsb, flags);
    // Queues the addresses this change affects, so that whoever takes changes from the hub's queue
    // reads the bank and the board's parameters again.
    hub->EditorAddressChanged({kPluginBlock, kBankElement, kBankMSB});
    hub->EditorAddressChanged({kPluginBlock, kBankElement, kBankLSB});
    for (int n = 0; n < kBoardBlockParams; ++n)
        hub->EditorAddressChanged({kPluginBlock, kBoardElement, n});
    return 1;
}

// Translates a position in the board's MSB list into the bank number stored there. With the list
// 63, 79, index 1 stores 79.
int CSynthMemory::SetBankMSBIndex(long value, unsigned long flags)
{
    if (value < 0) {
        qCWarning(controlLog) << "bank MSB index" << value << "refused";
        return 0;
    }
    const int entry = BoardEntry();
    CPlugInBoardBlk& list = Hub()->GetPlugInBoardBlk();
    if (entry > 0 && value < list.GetMSBCount(entry - 1)) {
        if (!SetIndParamAndDirtyInternal(
                kPluginBlock, kBankElement, kBankMSB, list.GetMSB(entry - 1, int(value)), flags))
            return 0;
        // Must follow the MSB's store: the LSB setter looks up index 0 in the list belonging to
        // the stored MSB, and then writes the voice number too.
        SetIndParamAndDirty(kPluginBlock, kBankElement, kBankLSB, 0, flags);
        return 1;
    }
    // With no board chosen, or an index past the list's end, the bank becomes 0 and the LSB is
    // left alone.
    return SetIndParamAndDirtyInternal(kPluginBlock, kBankElement, kBankMSB, 0, flags);
}

// The device takes a bank only with the voice number after it.
int CSynthMemory::SetBankLSBIndex(long value, unsigned long flags)
{
    if (value < 0) {
        qCWarning(controlLog) << "bank LSB index" << value << "refused";
        return 0;
    }
    const int entry = BoardEntry();
    // The LSB list depends on the MSB, so the number stored last decides which list the index
    // refers to.
    const int msb = StoredValue(kBankMSB);
    CPlugInBoardBlk& list = Hub()->GetPlugInBoardBlk();
    if (entry > 0 && value < list.GetLSBCount(entry - 1, msb)) {
        if (!SetIndParamAndDirtyInternal(
                kPluginBlock, kBankElement, kBankLSB, list.GetLSB(entry - 1, msb, int(value)), flags))
            return 0;
        // The voice number is written back with its present value, and the result of that write is
        // the one returned.
        return SetIndParamAndDirtyInternal(kPluginBlock, kBankElement, kVoiceNumber, StoredValue(kVoiceNumber), flags);
    }
    return SetIndParamAndDirtyInternal(kPluginBlock, kBankElement, kBankLSB, 0, flags);
}

int CSynthMemory::SetIndParamDirty(int block, unsigned long element, unsigned long param, unsigned long flag)
{
    // These blocks have no flag to set, so the call counts as done even without a hub.
    if (isStatusBlock(block))
        return 1;
    CPrmCtrl* hub = Hub();
    if (!hub)
        return 0;
    QByteArray address = deviceAddress(block, long(element), long(param));
    return hub->SetParamDirtyFlag(
        0, reinterpret_cast<unsigned char*>(address.data()), static_cast<unsigned char>(flag & 0xFF));
}

// Reads the stored identifier and turns it into its row in the identifier table, counted from 1
// for the first board. Returns 0 when the value cannot be read.
int CSynthMemory::BoardEntry()
{
    CPrmCtrl* hub = Hub();
    QByteArray address = deviceAddress(kPluginBlock, kBoardElement, kBoardParam);
    unsigned char* stored = nullptr;
    unsigned char size = 0;
    if (!hub || !hub->GetData(0, reinterpret_cast<unsigned char*>(address.data()), stored, size) || !stored)
        return 0;
    return hub->GetPlugInBoardBlk().boardIdentifier2RTIdx(int(CPrmCtrl::GetCnvData(size, stored)));
}

int CSynthMemory::StoredValue(int param)
{
    return GetIndParamInternal(kPluginBlock, kBankElement, param);
}

// The counterpart of SetIndParamAndDirty: the board and bank parameters come back as list
// positions, so a value read here can be passed to that setter. Without a board both bank
// positions are 0.
int CSynthMemory::GetIndParam(unsigned long block, unsigned long element, int param)
{
    if (!Hub())
        return 0;
    if (isBoardEntry(int(block), int(element), param))
        return BoardEntry();
    if (isBank(int(block), int(element)) && (param == kBankMSB || param == kBankLSB)) {
        const int entry = BoardEntry();
        if (entry <= 0)
            return 0;
        CPlugInBoardBlk& list = Hub()->GetPlugInBoardBlk();
        const int msb = StoredValue(kBankMSB);
        return param == kBankMSB ? list.GetMSBIndex(entry - 1, msb)
                                 : list.GetLSBIndex(entry - 1, msb, StoredValue(kBankLSB));
    }
    return GetIndParamInternal(block, element, param);
}

// Returns the parameter's number as stored, converted from device form but not turned into a list
// position. A result of 0 can also mean that the parameter could not be read.
int CSynthMemory::GetIndParamInternal(unsigned long block, unsigned long element, int param)
{
    QByteArray address;
    PRMINFO info;
    if (!ParamInfo(int(block), int(element), param, address, info))
        return 0;
    auto* adrs = reinterpret_cast<unsigned char*>(address.data());
    unsigned char* stored = nullptr;
    unsigned char size = 0;
    if (!Hub()->GetData(0, adrs, stored, size) || !stored)
        return 0;
    unsigned char in[kValueBuffer] = {};
    unsigned char out[kValueBuffer] = {};
    // The copy is bounded by the buffer, and the zeros behind it are what the conversion sees
    // after a short value.
    std::memcpy(in, stored, std::min<size_t>(size, kValueBuffer));
    if (!Hub()->MidiToData(0, adrs, in, out))
        return 0;
    return ConvDataToInt(ValueLength(info), out);
}

int CSynthMemory::ParamLimit(int block, int element, int param, bool maximum)
{
    QByteArray address;
    PRMINFO info;
    return ParamInfo(block, element, param, address, info) ? ParamLimit(address, info, maximum) : 0;
}

// The parameter's own limits, as its assign style converts them.
int CSynthMemory::ParamLimit(QByteArray& address, const PRMINFO& info, bool maximum)
{
    // Without this test a parameter that has no such limit would be copied from a null pointer.
    if (!(maximum ? info.max : info.min))
        return 0;
    auto* adrs = reinterpret_cast<unsigned char*>(address.data());
    unsigned char in[kValueBuffer] = {};
    unsigned char out[kValueBuffer] = {};
    std::memcpy(in, maximum ? info.max : info.min, info.size);
    // The limits have conversions of their own, separate from the one used for a stored value. A
    // failed conversion gives 0.
    const int converted = maximum ? Hub()->MidiToDataMax(0, adrs, in, out) : Hub()->MidiToDataMin(0, adrs, in, out);
    return converted ? ConvDataToInt(ValueLength(info), out) : 0;
}

int CSynthMemory::GetIndParamMin(unsigned long block, unsigned long element, int param)
{
    // List positions and voice numbers start at 0, whatever limits the descriptions give these
    // parameters.
    if (!Hub() || isBoardEntry(int(block), int(element), param)
        || (isBank(int(block), int(element)) && param >= kBankMSB && param <= kVoiceNumber))
        return 0;
    return ParamLimit(int(block), int(element), param, false);
}

int CSynthMemory::GetIndParamMax(unsigned long block, unsigned long element, int param)
{
    CPrmCtrl* hub = Hub();
    if (!hub)
        return 0;
    // The board count itself is the maximum, since entry 0 is taken by "no board".
    if (isBoardEntry(int(block), int(element), param))
        return hub->GetPlugInBoardNum();
    if (isBank(int(block), int(element)) && param >= kBankMSB && param <= kVoiceNumber) {
        const int entry = BoardEntry();
        CPlugInBoardBlk& list = hub->GetPlugInBoardBlk();
        // Answered before the board test below, so the voice number has its full range even with
        // no board chosen.
        if (param == kVoiceNumber)
            return kMaxVoiceNumber;
        if (entry <= 0)
            return 0;
        // Positions count from 0, so a list of three MSBs has the maximum 2. The LSB maximum
        // changes with the stored MSB.
        return param == kBankMSB ? list.GetMSBCount(entry - 1) - 1
                                 : list.GetLSBCount(entry - 1, StoredValue(kBankMSB)) - 1;
    }
    return ParamLimit(int(block), int(element), param, true);
}

int CSynthMemory::GetNumElements() const
{
    return Hub() ? Hub()->GetBlkCount() : 0;
}

int CSynthMemory::GetNumParams(unsigned long block) const
{
    return Hub() ? Hub()->GetBlkParamCount(static_cast<unsigned int>(block)) : 0;
}

int CSynthMemory::GetParamAddress(unsigned long block, long n, unsigned char* out)
{
    return Hub() && out ? Hub()->GetParamAddress(static_cast<unsigned int>(block), int(n), out) : 0;
}

int CSynthMemory::GetParamDirtyFlag(unsigned long block, int pos) const
{
    // -1 tells a block that stores no flags apart from a parameter whose flag is 0.
    if (isStatusBlock(long(block)))
        return -1;
    return Hub() ? Hub()->GetParamDirtyFlag(static_cast<unsigned int>(block), pos) : 0;
}

// Reads from an array the caller already holds; its length is not known here, so the caller must
// keep pos below it.
int CSynthMemory::GetParamDirtyFlag(int pos, const unsigned char* flags)
{
    return flags && pos >= 0 ? flags[pos] : 0;
}

int CSynthMemory::GetBlkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlag, unsigned char*& paramFlags) const
{
    if (!Hub())
        return 0;
    // The hub writes a single byte, which is widened for the caller. Without a hub both outputs
    // stay as they were.
    unsigned char flag = 0;
    const int count = Hub()->GetBlkAndParamDirtyFlag(block, flag, paramFlags);
    blockFlag = flag;
    return count;
}

int CSynthMemory::parseRemoteControl(const void* bytes, int length, bool /*flag*/, unsigned char** address)
{
    if (!CPrmCtrl::IsRemoteCtrlMode() || !m_mainHub)
        return 0;
    // A short message: missing bytes read as 0.
    unsigned char message[3] = {0, 0, 0};
    // A two-byte message such as C0 05 is passed on as C0 05 00, and bytes after the third are
    // ignored.
    if (bytes && length > 0)
        std::memcpy(message, bytes, size_t(std::min(length, 3)));
    return m_mainHub->GetRemoteCtrlMng().SetReceiveMsg(message[0], message[1], message[2], true, address);
}

bool CSynthMemory::connectRemoteNotifier(QObject* receiver, const char* slot)
{
    // The notifier belongs to the main hub, so that pointer is tested and not Hub(). Outside
    // remote mode nothing is connected and the result is false.
    if (!CPrmCtrl::IsRemoteCtrlMode() || !m_mainHub)
        return false;
    // The surface may ask for a window from the MIDI thread; windows open on
    // the receiver's (GUI) thread.
    return QObject::connect(
        &m_mainHub->GetRemoteCtrlMng(), SIGNAL(openGuiWindow(int, int, int)), receiver, slot, Qt::QueuedConnection);
}
