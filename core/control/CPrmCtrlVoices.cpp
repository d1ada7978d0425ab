// The hub's road to the voice memory, the library header templates and the
// plug-in boards.
#include "core/control/CPrmCtrlVoices.h"

#include "core/control/CPrmCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kBlankTerminator = 0x20;
// Room for every conversion's output: no parameter is longer.
constexpr int kConvertBuffer = 256;
// Look-ups read an address at its message type's length, which a header
// item's own address length may fall short of.
constexpr int kAddressPadding = 8;

// The voice number, big-endian in size bytes.
QByteArray voiceNumber(int voice, int size)
{
    // Voice 300 is 0x012C: two bytes give 01 2C, one byte keeps just 2C, and bytes beyond the
    // fourth stay 0 in front. A size of 0 or less gives an empty array.
    QByteArray bytes(std::max(0, size), '\0');
    for (int i = 0; i < size && i < 4; ++i)
        bytes[size - 1 - i] = char(voice >> (8 * i));
    return bytes;
}

} // namespace

CPrmCtrlVoices::CPrmCtrlVoices(CPrmCtrl& hub) : m_hub(hub)
{
}

VCEMEM_INFO CPrmCtrlVoices::GetLibCateInfoAll(short category) const
{
    // A category the memory does not know gives a default-constructed record, not an error.
    const VCEMEM_INFO* info = m_hub.GetDizMem().GetCategory(category);
    return info ? *info : VCEMEM_INFO();
}

// Returns the bytes from the item's position to the end of the voice image, which may be more than
// the item itself; paramSize tells how many belong to it. An unknown voice or address gives an
// empty array.
QByteArray CPrmCtrlVoices::LibItemBytes(const LIBHDRDATA& hdr, int category, int voice, unsigned char& paramSize)
{
    CDizMem& memory = m_hub.GetDizMem();
    unsigned char* position = nullptr;
    short repeatSize = 0;
    QByteArray address = hdr.address;
    int imageSize = 0;
    const unsigned char* image = memory.GetVoiceMem(short(category), short(voice), &imageSize);
    if (!image
        || !memory.GetData(short(category),
                           short(voice),
                           reinterpret_cast<unsigned char*>(address.data()),
                           position,
                           paramSize,
                           repeatSize,
                           false,
                           hdr.adrLen))
        return QByteArray();
    // With an image of 100 bytes and an item at offset 90, 10 bytes are left. A position past the
    // end counts as none.
    const qsizetype remaining = imageSize - (position - image);
    return QByteArray(reinterpret_cast<const char*>(position), std::max<qsizetype>(0, remaining));
}

// The text comes from one of three places: the voice number itself, characters in the voice image,
// or a parameter converted to its display text. An unknown item or an unreadable voice gives an
// empty string.
QString CPrmCtrlVoices::GetLibItemName(int tpl, int category, int item, int voice)
{
    QString result;
    if (item < 0 || item >= m_hdr.GetHdrNum(tpl))
        return result;
    // A copy, so the padding added next does not reach the stored header template.
    LIBHDRDATA hdr = m_hdr.GetHdrData(tpl, item);
    hdr.address.append(QByteArray(kAddressPadding, '\0'));
    // An item without an address, unless it is text, stands for the voice number, so the voice
    // image is not read.
    if (hdr.adrLen == 0 && !hdr.textFlag) {
        const QByteArray number = voiceNumber(voice, hdr.valueSize);
        m_hub.GetDispStyle().GetDispStyle(hdr.dispStyle,
                                          reinterpret_cast<const unsigned char*>(number.constData()),
                                          static_cast<unsigned char>(number.size()),
                                          result,
                                          nullptr);
        return result;
    }
    unsigned char paramSize = 0;
    const QByteArray bytes = LibItemBytes(hdr, category, voice, paramSize);
    if (bytes.isEmpty())
        return result;
    if (hdr.textFlag) {
        const QByteArray text = bytes.left(hdr.valueSize);
        // The name ends at its first zero byte or at valueSize, whichever comes first: an 8-byte
        // field holding "Piano" and three zeros gives "Piano".
        result = QString::fromLatin1(text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
        if (m_hub.GetEditorBlk().GetVoiceNameTerminator() == kBlankTerminator)
            CDizMem::ChopTrailingSpace(result);
        return result;
    }
    unsigned char in[kConvertBuffer] = {};
    unsigned char data[kConvertBuffer] = {};
    // The zero-filled buffer gives the conversion a fixed amount to read even when the image ends
    // early.
    std::memcpy(in, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), kConvertBuffer)));
    unsigned char* address = reinterpret_cast<unsigned char*>(hdr.address.data());
    m_hub.MidiToData(hdr.type, address, in, data);
    char text[kConvertBuffer] = {};
    if (m_hub.GetValToStr(0, address, data, text, kConvertBuffer))
        return QString::fromLatin1(text);
    // Without a display text the plain number is shown, and a memory address is counted from its
    // template's offset: 130 with an offset of 128 shows as 2.
    qint64 number = CPrmCtrl::GetData(data, paramSize);
    if (m_hub.GetDizMem().IsMemoryAddress(tpl, &hdr))
        number -= m_hub.GetCopyBlkInfo().GetMemoryOffsetSize(tpl);
    return QString::number(number);
}

// Returns 1 with the item's converted bytes in out, or 0 with out untouched. Text items are
// refused here; GetLibItemName reads them.
int CPrmCtrlVoices::GetLibItemData(int tpl, int category, int item, int voice, unsigned char* out, int outSize)
{
    if (item < 0 || item >= m_hdr.GetHdrNum(tpl) || !out || outSize <= 0)
        return 0;
    LIBHDRDATA hdr = m_hdr.GetHdrData(tpl, item);
    hdr.address.append(QByteArray(kAddressPadding, '\0'));
    if (hdr.textFlag)
        return 0;
    if (hdr.adrLen == 0) {
        const QByteArray number = voiceNumber(voice, hdr.valueSize);
        std::memcpy(out, number.constData(), size_t(std::min<qsizetype>(number.size(), outSize)));
        return 1;
    }
    unsigned char paramSize = 0;
    const QByteArray bytes = LibItemBytes(hdr, category, voice, paramSize);
    unsigned char in[kConvertBuffer] = {};
    unsigned char data[kConvertBuffer] = {};
    std::memcpy(in, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), kConvertBuffer)));
    PRMINFO info;
    unsigned char* address = reinterpret_cast<unsigned char*>(hdr.address.data());
    // GetPrmInfo must succeed before the copy below, which takes its length from info.size.
    if (bytes.isEmpty() || !m_hub.GetPrmInfo(hdr.type, address, info) || !m_hub.MidiToData(hdr.type, address, in, data))
        return 0;
    std::memcpy(out, data, size_t(std::min<int>(info.size, outSize)));
    return 1;
}

// Returns 0 when the buffer knows its category, 1 when the category is derived from the type with
// voice 0, and -1 with zeros in all three outputs when neither is known.
int CPrmCtrlVoices::GetEditBufferInfo(short& type, short& category, short& voice) const
{
    const CBulk& bulk = m_hub.GetBulk();
    type = static_cast<short>(bulk.GetEditBuffKind() & 0xFFFF);
    category = bulk.GetEditBuffCategory();
    voice = bulk.GetEditBuffVoice();
    if (category != -1)
        return 0;
    if (type == -1) {
        type = category = voice = 0;
        return -1;
    }
    const CDizMem& memory = m_hub.GetDizMem();
    short found = 0;
    const int count = memory.GetCategoryCount();
    while (found < count && memory.GetCategory(found)->templateNo != type)
        ++found;
    category = found;
    voice = 0;
    return 1;
}
