/*
 * Carries parameter reads, writes and conversions through the hub's block list, with a few steps
 * added around them. A write passes through the block list, which stores it and hands back what is
 * to be sent, and then through the special functions. An editor value is first converted to device
 * bytes, then stored, linked and checked for triggers, in that order. Conversions and display
 * texts look up the parameter's description by address first, because the description names the
 * style to apply. Most of the remaining methods forward to the block list or the message formats.
 * Unknown addresses and indexes mostly come back as 0 or an empty result.
 */
#include "core/control/CPrmCtrl.h"

#include "core/description/CMem.h"

#include <algorithm>
#include <cstring>

namespace {

// The index is unsigned, so a negative number passed by a caller turns into a huge one and fails
// the same bounds test. Callers must test for null.
const BLK* BlockAt(const CEditorBlk& blocks, unsigned int i)
{
    return i < static_cast<unsigned int>(blocks.Blocks().size()) ? &blocks.Blocks().at(static_cast<int>(i)) : nullptr;
}

} // namespace

int CPrmCtrl::SetBlkData(short type, unsigned char* address, unsigned char* data)
{
    return m_editorBlk.SetBlkData(type, address, data);
}

// While the facade resets the parts' voices, reading a trigger runs its copy.
int CPrmCtrl::GetData(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size)
{
    const int read = m_editorBlk.GetData(type, address, pointer, size);
    // A failed read must not reach the trigger check, since pointer and size may then not describe
    // a value. The flag is zero after Init, so reads normally have no side effect.
    if (read && m_triggerCheck)
        CheckTriggerAddres(type, address, 3, size, pointer, false);
    return read;
}

// The block list stores and answers what is to be sent; the message leaves
// before the link step sends its targets'. The special functions look at
// every write, stored or not.
int CPrmCtrl::SetData(short type, unsigned char* address, unsigned char* data, bool& linkChanged, LINKFLAG link,
                      MIDIFLAG midi, bool remote, unsigned char dirty)
{
    const int stored = m_editorBlk.StoreAndSend(
        type,
        address,
        data,
        linkChanged,
        link,
        midi,
        remote,
        dirty,
        [this](short sendType, const unsigned char* at, const unsigned char* value, short length) {
            // Runs inside StoreAndSend, so the message goes out before the link callback below
            // sends anything for linked parameters.
            m_output.ParamChange(sendType, at, value, length, -1);
        },
        [this](_RCPARAM_INFO* change) { ChangeParam(change); });
    m_specialPrmInfo.CheckSpParam(type, address, 3);
    return stored;
}

// The value leaves in a buffer of its own: the nibble styles write more
// device bytes than they read.
int CPrmCtrl::StoreEditorValue(unsigned char* address, unsigned char* value, const PRMINFO& info, unsigned char dirty)
{
    unsigned char midi[kValueBuffer] = {};
    // The conversion looks the parameter up by its address, so an unknown address ends here with
    // nothing stored or sent.
    if (!DataToMidi(0, address, value, midi))
        return 0;
    bool linkChanged = false;
    if (!SetData(0, address, midi, linkChanged, 1, 1, false, dirty))
        return 0;
    // The link step runs only when the write reported a changed link. If it fails, the method
    // returns 0 although the value is already stored, and the trigger check is not run.
    if (linkChanged && !ResetLink(0, address, midi, info.size, info.link))
        return 0;
    CheckTriggerAddres(0, address, 3, info.size, midi, false);
    return 1;
}

int CPrmCtrl::SetParamDirtyFlag(short type, unsigned char* address, unsigned char flag)
{
    return m_editorBlk.SetParamDirtyFlag(type, address, flag);
}

int CPrmCtrl::ResetLink(short type, unsigned char* address, unsigned char* value, unsigned char size, short link)
{
    return m_editorBlk.ResetLink(type, address, value, size, link);
}

void CPrmCtrl::ResetLink()
{
    m_editorBlk.ResetLink();
}

// This overload and the one with a shift go straight to the block list. Neither runs the trigger
// check that the pointer overload can run.
int CPrmCtrl::GetData(short type, unsigned char* address, unsigned char* out)
{
    return m_editorBlk.GetData(type, address, out);
}

int CPrmCtrl::GetData(short type, unsigned char* address, unsigned char* out, int shift)
{
    return m_editorBlk.GetData(type, address, out, shift);
}

int CPrmCtrl::GetDef(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size)
{
    return m_editorBlk.GetDef(type, address, pointer, size);
}

int CPrmCtrl::GetPrmInfo(short type, unsigned char* address, PRMINFO& info)
{
    return m_editorBlk.GetPrmInfo(type, address, info);
}

int CPrmCtrl::GetBlkCount() const
{
    return m_editorBlk.GetBlkCount();
}

int CPrmCtrl::GetAddress(short type, unsigned char* address, int n, unsigned char*& out)
{
    return m_editorBlk.GetAddress(type, address, n, out);
}

int CPrmCtrl::GetParamAddress(unsigned int i, int n, unsigned char* out)
{
    return m_editorBlk.GetParamAddress(i, n, out);
}

MIDI_TYPE CPrmCtrl::GetAdrCateInfo(int type) const
{
    return m_midiFormat.GetMidiTypeInfo(type);
}

MIDI_FRMT CPrmCtrl::GetMidiFrmtInfo(int index) const
{
    return m_midiFormat.GetMidiFrmtInfo(index);
}

int CPrmCtrl::GetBlkParamCount(unsigned int i) const
{
    const BLK* blk = BlockAt(m_editorBlk, i);
    // A result of 0 can mean an unknown block as well as one with no parameters.
    return blk ? blk->paramCount : 0;
}

int CPrmCtrl::GetParamDirtyFlag(unsigned int i, int pos) const
{
    const BLK* blk = BlockAt(m_editorBlk, i);
    // The position counts bytes of the block's memory, so the limit is memSize and not the number
    // of parameters. An unknown block, a block without flags and a bad position all read as 0.
    if (!blk || !blk->paramDirty || pos < 0 || pos >= blk->memSize)
        return 0;
    return blk->paramDirty[pos];
}

// On success paramFlags points at the block's own flag array, not a copy, and may be null when the
// block has none. For an unknown block both outputs keep the values the caller gave them.
int CPrmCtrl::GetBlkAndParamDirtyFlag(unsigned int i, unsigned char& blockFlag, unsigned char*& paramFlags) const
{
    const BLK* blk = BlockAt(m_editorBlk, i);
    if (!blk)
        return 0;
    blockFlag = blk->blkDirty ? *blk->blkDirty : 0;
    paramFlags = blk->paramDirty;
    return blk->paramCount;
}

// The four conversions below differ only in the member function they pass in. The style and size
// come from the parameter found at the address; if there is none, out is left untouched. The
// caller's out buffer must fit what the style writes, which can be more than info.size bytes.
int CPrmCtrl::Convert(Conversion conversion, short type, unsigned char* address, unsigned char* in, unsigned char* out)
{
    PRMINFO info;
    if (!m_editorBlk.GetPrmInfo(type, address, info))
        return 0;
    return (m_asgnStyle.*conversion)(info.asgnStyle, in, out, info.size);
}

int CPrmCtrl::MidiToData(short type, unsigned char* address, unsigned char* in, unsigned char* out)
{
    return Convert(&CAsgnStyle::MidiToData, type, address, in, out);
}

int CPrmCtrl::MidiToDataMin(short type, unsigned char* address, unsigned char* in, unsigned char* out)
{
    return Convert(&CAsgnStyle::MidiToDataMin, type, address, in, out);
}

int CPrmCtrl::MidiToDataMax(short type, unsigned char* address, unsigned char* in, unsigned char* out)
{
    return Convert(&CAsgnStyle::MidiToDataMax, type, address, in, out);
}

int CPrmCtrl::DataToMidi(short type, unsigned char* address, unsigned char* in, unsigned char* out)
{
    return Convert(&CAsgnStyle::DataToMidi, type, address, in, out);
}

// A text longer than the caller's buffer is cut at a character.
int CPrmCtrl::GetValToStr(unsigned int type, unsigned char* address, unsigned char* data, char* text, int size)
{
    BLK blk;
    BLKPRM prm;
    PRMINFO info;
    const auto messageType = static_cast<short>(type);
    // The size test comes first because even an empty text needs one byte for its terminator.
    if (size <= 0 || !m_editorBlk.GetBlkPrm(messageType, address, blk, prm)
        || !m_editorBlk.GetPrmInfo(messageType, address, info))
        return 0;
    QString value;
    bool shown = m_dispStyle.GetDispStyle(info.dispStyle, data, prm.size, value, &m_editorBlk);
    // A style this hub cannot show is tried in the main hub's display styles, still with this
    // hub's blocks. The comparison with this keeps the main hub from asking itself twice.
    if (!shown && m_mainHub && m_mainHub != this)
        shown = m_mainHub->m_dispStyle.GetDispStyle(info.dispStyle, data, prm.size, value, &m_editorBlk);
    if (!shown)
        return 0;
    const QByteArray latin = value.toLatin1();
    // One byte is kept for the terminator: with size 8, a text of 10 characters is cut to 7.
    // Latin-1 uses one byte per character, so the cut cannot split one.
    const int length = std::min(static_cast<int>(latin.size()), size - 1);
    std::memcpy(text, latin.constData(), static_cast<size_t>(length));
    text[length] = '\0';
    return 1;
}

int CPrmCtrl::GetStrTblNum() const
{
    return static_cast<int>(m_dispStyle.GetList().size());
}

QString CPrmCtrl::GetStrTblKeyData(unsigned int table, unsigned int key) const
{
    QString result;
    if (table >= static_cast<unsigned int>(GetStrTblNum()))
        return result;
    // The table's value size is capped at the length of the local byte array, which the loop below
    // fills.
    const int n = std::min<int>(m_dispStyle.GetList().at(static_cast<int>(table)).szPrm, kMaxValueBytes);
    unsigned char bytes[kMaxValueBytes] = {};
    // The key is laid out with its highest byte first. With n = 2, key 0x0123 becomes the bytes
    // 0x01, 0x23.
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(key >> (8 * (n - 1 - i)));
    // Tables are addressed as display styles from 100 upwards, so table 3 is asked for as style
    // 103. No block list is passed, as the key alone selects the text.
    m_dispStyle.GetDispStyle(static_cast<short>(table + 100), bytes, static_cast<unsigned char>(n), result, nullptr);
    return result;
}

int CPrmCtrl::GetAssignTblNum() const
{
    return static_cast<int>(m_asgnStyle.GetInfoList().size());
}

// Same result as the GetData overload below, with the arguments in the opposite order.
unsigned int CPrmCtrl::GetCnvData(int len, const unsigned char* bytes)
{
    return GetData(bytes, len);
}

unsigned int CPrmCtrl::GetData(const unsigned char* bytes, int len)
{
    return ValueOfBytes(bytes, len);
}
