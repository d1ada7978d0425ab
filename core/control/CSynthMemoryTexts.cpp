// Parameter names, value texts and the rules that grey out widgets.
#include "core/control/CSynthMemoryTexts.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"

#include <algorithm>

namespace {

constexpr short kHiddenStyle = short(0xFFFF);
// Drum keys: a key's wave type (block 0x47, param 1) of 1 has no EQ, and
// the EQ type (block 0x4A, param 0) above 1 leaves only the type itself.
constexpr int kDrumKeyBlock = 0x47;
constexpr int kDrumWaveTypeParam = 1;
constexpr int kDrumEQBlock = 0x4A;
constexpr int kDrumEQTypeParam = 0;
// Parameters 0 to 7 of the EQ block follow the key's wave type; 8 and above keep their name and
// state whatever the wave is.
constexpr int kLastWaveDependentParam = 7;
// A drum key's voice: bank select MSB, LSB and voice number in one value.
constexpr int kDrumVoiceParam = 0x08;
// Size in bytes of both the raw value and the text buffer that GetDisplayString passes to
// GetValToStr.
constexpr int kValueText = 256;

} // namespace

CSynthMemoryTexts::CSynthMemoryTexts(CSynthMemory& memory) : m_memory(memory)
{
}

// The element is the same drum key in both blocks, so an EQ parameter's element also finds that
// key's wave type.
bool CSynthMemoryTexts::DrumWaveHidesEQ(int element, int param)
{
    return param <= kLastWaveDependentParam && m_memory.GetIndParam(kDrumKeyBlock, element, kDrumWaveTypeParam) == 1;
}

// For params 0 and 1 the value is a position in the board's bank list, not the bank byte: the text
// is the byte found there. The board and bank come from the current settings, so the same value
// can give another text after either changes.
bool CSynthMemoryTexts::BoardDisplayString(int param, QString& text, int value)
{
    CPrmCtrl* hub = m_memory.Hub();
    CPlugInBoardBlk& list = hub->GetPlugInBoardBlk();
    // The parameter counts boards from 1 and the list from 0; a stored 0 becomes -1 and is refused
    // below.
    const int board =
        m_memory.GetIndParam(CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, CSynthMemory::kBoardParam) - 1;
    const int msb = m_memory.GetIndParamInternal(CSynthMemory::kPluginBlock, CSynthMemory::kBankElement, 0);
    if (board < 0 || value < 0)
        return false;
    if (param == 0) {
        if (value >= list.GetMSBCount(board))
            return false;
        text = QString::number(list.GetMSB(board, value));
        return true;
    }
    if (param == 1) {
        if (value >= list.GetLSBCount(board, msb))
            return false;
        text = QString::number(list.GetLSB(board, msb, value));
        return true;
    }
    if (value > CSynthMemory::kMaxVoiceNumber)
        return false;
    const int lsb = m_memory.GetIndParamInternal(CSynthMemory::kPluginBlock, CSynthMemory::kBankElement, 1);
    // Voices count from 0 but show from 1, padded to three digits: value 4 gives "005: " and the
    // name.
    text = QStringLiteral("%1: ").arg(value + 1, 3, 10, QLatin1Char('0')) + list.GetVoiceName(board, msb, lsb, value);
    return true;
}

// Bank and number as the voice lists show them, the name where the bank's
// list knows it; an unknown bank by its select bytes.
bool CSynthMemoryTexts::DrumKeyVoiceString(int value, QString& text)
{
    // For example 0x3F0105 splits into MSB 63, LSB 1 and voice 5; with an unknown bank and no name
    // the text is "63/1 006".
    const int msb = (value >> 16) & 0xFF;
    const int lsb = (value >> 8) & 0xFF;
    const int voice = value & 0xFF;
    QString bank;
    int index = 0;
    if (!m_memory.GetVoiceBanks().GetBankNameID(msb, lsb, bank, index))
        bank = QStringLiteral("%1/%2").arg(msb).arg(lsb);
    text = bank + QStringLiteral(" %1").arg(voice + 1, 3, 10, QLatin1Char('0'));
    QString name;
    if (m_memory.GetVoiceBanks().GetPlainVoiceName(msb, lsb, voice, name) && !name.trimmed().isEmpty())
        text += QStringLiteral(": ") + name.trimmed();
    return true;
}

// The plug-in board, its bank and voice, and the drum key voice build their own texts and must be
// tested before the general lookup. On failure false is returned.
bool CSynthMemoryTexts::GetDisplayString(int block, int element, int param, QString& text, int value)
{
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return false;
    if (block == CSynthMemory::kPluginBlock && element == CSynthMemory::kBoardElement
        && param == CSynthMemory::kBoardParam) {
        PLUGIN_BOARD_INFO info;
        // The upper bound is inclusive because boards are numbered from 1.
        if (value < 0 || value > hub->GetPlugInBoardNum() || !hub->GetPlugInBoardInfo(value, info))
            return false;
        text = info.Name;
        return true;
    }
    if (block == CSynthMemory::kPluginBlock && element == CSynthMemory::kBankElement && param >= 0
        && param <= CSynthMemory::kVoiceNumber)
        return BoardDisplayString(param, text, value);
    // A negative value is refused first, as its sign bits would be read as bank bytes.
    if (block == kDrumKeyBlock && param == kDrumVoiceParam)
        return value >= 0 && DrumKeyVoiceString(value, text);
    QByteArray address;
    PRMINFO info;
    if (!m_memory.ParamInfo(block, element, param, address, info))
        return false;
    unsigned char bytes[kValueText] = {};
    CSynthMemory::ConvIntToData(CSynthMemory::ValueLength(info), value, bytes);
    char buffer[kValueText] = {};
    if (!hub->GetValToStr(0, reinterpret_cast<unsigned char*>(address.data()), bytes, buffer, kValueText))
        return false;
    text = QString::fromLatin1(buffer);
    return true;
}

bool CSynthMemoryTexts::GetParameterNameString(int block, int element, int param, QString& name)
{
    QByteArray address;
    PRMINFO info;
    if (!m_memory.ParamInfo(block, element, param, address, info))
        return false;
    // A hidden parameter still answers true, with an empty name; false means the address is
    // unknown.
    bool shown = info.dispStyle != kHiddenStyle;
    if (block == kDrumEQBlock && DrumWaveHidesEQ(element, param))
        shown = false;
    name = shown ? info.name.trimmed() : QString();
    return true;
}

bool CSynthMemoryTexts::GetWidgetWindowState(int block, int element, int param, bool& enabled, bool& hidden)
{
    // Set before the lookup, so it holds even when false is returned; enabled is then left
    // untouched.
    hidden = m_widgetsHidden != 0;
    QByteArray address;
    PRMINFO info;
    if (!m_memory.ParamInfo(block, element, param, address, info))
        return false;
    enabled = info.dispStyle != kHiddenStyle;
    if (block == kDrumEQBlock) {
        if (DrumWaveHidesEQ(element, param))
            enabled = false;
        // With type 2, param 0 stays enabled so the type can be changed back, while 1 and up are
        // greyed.
        if (param > kDrumEQTypeParam && m_memory.GetIndParam(kDrumEQBlock, element, kDrumEQTypeParam) > 1)
            enabled = false;
    }
    // This assignment replaces the result of the display style: the voice number depends only on a
    // board being selected.
    if (block == CSynthMemory::kPluginBlock && element == CSynthMemory::kBankElement
        && param == CSynthMemory::kVoiceNumber)
        enabled =
            m_memory.GetIndParam(CSynthMemory::kPluginBlock, CSynthMemory::kBoardElement, CSynthMemory::kBoardParam)
            > 0;
    return true;
}
