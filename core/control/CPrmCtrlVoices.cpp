// The hub's road to the voice memory, the library header templates and the
// plug-in boards.
#include "core/control/CPrmCtrl.h"

#include "core/voicememory/CDizMem.h"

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
    QByteArray bytes(std::max(0, size), '\0');
    for (int i = 0; i < size && i < 4; ++i)
        bytes[size - 1 - i] = char(voice >> (8 * i));
    return bytes;
}

} // namespace

int CPrmCtrl::GetLibHdrNum(int tpl) const
{
    return m_hdr.GetHdrNum(tpl);
}

LIBHDRDATA CPrmCtrl::GetLibHdrData(int tpl, int item) const
{
    return m_hdr.GetHdrData(tpl, item);
}

VCEMEM_CATEGORYINFO CPrmCtrl::GetLibCateInfo(int category) const
{
    return m_dizMem.GetVoiceMemCategoryInfo(category);
}

int CPrmCtrl::GetLibCateNum() const
{
    return m_dizMem.GetCategoryCount();
}

VCEMEM_INFO CPrmCtrl::GetLibCateInfoAll(short category) const
{
    const VCEMEM_INFO* info = m_dizMem.GetCategory(category);
    return info ? *info : VCEMEM_INFO();
}

QString CPrmCtrl::GetLibFileExtensionName() const
{
    return QString();
}

QByteArray CPrmCtrl::LibItemBytes(const LIBHDRDATA& hdr, int category, int voice, unsigned char& paramSize)
{
    unsigned char* position = nullptr;
    short repeatSize = 0;
    QByteArray address = hdr.address;
    int imageSize = 0;
    const unsigned char* image = m_dizMem.GetVoiceMem(short(category), short(voice), &imageSize);
    if (!image
        || !m_dizMem.GetData(short(category),
                             short(voice),
                             reinterpret_cast<unsigned char*>(address.data()),
                             position,
                             paramSize,
                             repeatSize,
                             false,
                             hdr.adrLen))
        return QByteArray();
    const qsizetype remaining = imageSize - (position - image);
    return QByteArray(reinterpret_cast<const char*>(position), std::max<qsizetype>(0, remaining));
}

QString CPrmCtrl::GetLibItemName(int tpl, int category, int item, int voice)
{
    QString result;
    if (item < 0 || item >= GetLibHdrNum(tpl))
        return result;
    LIBHDRDATA hdr = GetLibHdrData(tpl, item);
    hdr.address.append(QByteArray(kAddressPadding, '\0'));
    if (hdr.adrLen == 0 && !hdr.textFlag) {
        const QByteArray number = voiceNumber(voice, hdr.valueSize);
        m_dispStyle.GetDispStyle(hdr.dispStyle,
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
        result = QString::fromLatin1(text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
        if (m_editorBlk.GetVoiceNameTerminator() == kBlankTerminator)
            CDizMem::ChopTrailingSpace(result);
        return result;
    }
    unsigned char in[kConvertBuffer] = {};
    unsigned char data[kConvertBuffer] = {};
    std::memcpy(in, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), kConvertBuffer)));
    unsigned char* address = reinterpret_cast<unsigned char*>(hdr.address.data());
    MidiToData(hdr.type, address, in, data);
    char text[kConvertBuffer] = {};
    if (GetValToStr(0, address, data, text, kConvertBuffer))
        return QString::fromLatin1(text);
    qint64 number = GetData(data, paramSize);
    if (m_dizMem.IsMemoryAddress(tpl, &hdr))
        number -= m_copyBlkInfo.GetMemoryOffsetSize(tpl);
    return QString::number(number);
}

int CPrmCtrl::GetLibItemData(int tpl, int category, int item, int voice, unsigned char* out, int outSize)
{
    if (item < 0 || item >= GetLibHdrNum(tpl) || !out || outSize <= 0)
        return 0;
    LIBHDRDATA hdr = GetLibHdrData(tpl, item);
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
    if (bytes.isEmpty() || !GetPrmInfo(hdr.type, address, info) || !MidiToData(hdr.type, address, in, data))
        return 0;
    std::memcpy(out, data, size_t(std::min<int>(info.size, outSize)));
    return 1;
}

int CPrmCtrl::CopyToEditBuff(short category, short voice, bool alsoDefaults)
{
    return m_dizMem.CopyToEditBuff(category, voice, alsoDefaults);
}

int CPrmCtrl::CopyFromEditBuff(short category, short voice)
{
    return m_dizMem.CopyFromEditBuff(category, voice);
}

int CPrmCtrl::SetVoiceName(short category, short voice, const QString& name)
{
    return m_dizMem.SetVoiceName(category, voice, name);
}

int CPrmCtrl::MoveLibItem(int category, int from, int to, int count)
{
    return m_dizMem.MoveVoiceMem(category, from, to, count);
}

int CPrmCtrl::CopyVoiceMem(short category, unsigned char* image, short targetCategory, short targetVoice)
{
    return m_dizMem.CopyVoiceMem(category, image, targetCategory, targetVoice);
}

unsigned char* CPrmCtrl::GetVoiceMem(short category, short voice, int* size)
{
    return m_dizMem.GetVoiceMem(category, voice, size);
}

unsigned char* CPrmCtrl::GetInitVoiceData(short category)
{
    return m_dizMem.GetInitVoiceData(category);
}

int CPrmCtrl::InitVoice(short category, short voice)
{
    return m_dizMem.InitVoiceMem(category, voice);
}

int CPrmCtrl::GetPlugInBoardNum() const
{
    return m_plugInBoardBlk.GetPlugInBoardNum();
}

PLUGIN_BOARD_DATA* CPrmCtrl::GetPlugInBoardData(int i) const
{
    return m_plugInBoardBlk.GetPlugInBoardData(i);
}

// Entry 0 stands for no board; entry i for board i - 1 of the list.
int CPrmCtrl::GetPlugInBoardInfo(int i, PLUGIN_BOARD_INFO& info) const
{
    if (i == 0) {
        info.Name = QStringLiteral("----------");
        return 1;
    }
    return m_plugInBoardBlk.GetPlugInBoardInfo(i - 1, &info);
}

int CPrmCtrl::InitPlugInBoardData()
{
    const int count = GetPlugInBoardNum();
    for (int b = 0; b < count; ++b) {
        for (BLK& blk : GetPlugInBoardData(b)->blocks) {
            if (!blk.defData)
                continue;
            std::copy_n(blk.defData, blk.memSize, blk.curData);
            std::copy_n(blk.defData, blk.memSize, blk.refData);
        }
    }
    return count;
}

const BULKOUTITEM* CPrmCtrl::GetBulkOutEditBuffItemInfo(short index) const
{
    return m_bulk.GetBulkOutEditBuffItemInfo(index);
}
