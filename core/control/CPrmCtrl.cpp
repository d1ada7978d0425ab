#include "core/control/CPrmCtrl.h"

#include "core/control/CMidiCtrl.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/RemoteCtrlMode.h"
#include "memapi/IMemAPI.h"
#include "memapi/MemAPITask.h"
#include "memapi/TMemApiLocker.h"

#include <QDir>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

const char* const kModelName = "TALVO-VORN";
const char* const kDescriptionSubfolder = "/QNEDITOR/TALVO-VORN";

const BLK* BlockAt(const CEditorBlk& blocks, unsigned int i)
{
    return i < static_cast<unsigned int>(blocks.Blocks().size()) ? &blocks.Blocks().at(static_cast<int>(i)) : nullptr;
}

} // namespace

CPrmCtrl::CPrmCtrl(IMemAPI* memApi) : m_memApi(memApi)
{
    Init();
    m_plugInBoardsEnabled = 1;
    m_mainHub = this;
}

CPrmCtrl::~CPrmCtrl() = default;

void CPrmCtrl::Init()
{
    m_subHub = 0;
    m_midiSettings.deviceNumber = 0;
    m_midiSettings.selectorB = 0;
    m_midiSettings.midiChannel = 0;
    m_midiSettings.selectorE = 0;
    m_output.SetMidiSettings(m_midiSettings);
    m_boards.SetPlugInBoardCheck(0);
    m_triggers.SetTriggerCheck(0);
    m_presetDataLoaded = 0;
    m_plugInMode = 0;
    m_editorMode = 0;
    m_descriptionFile.clear();
}

int CPrmCtrl::CreatePrmCtrl(int subHub, const QString& descriptionFolder)
{
    Init();
    m_subHub = subHub;
    m_moduleFolder = GetModulePath();
    m_modelName = QLatin1String(kModelName);
    m_descriptionFolder =
        descriptionFolder.isEmpty() ? m_moduleFolder + QLatin1String(kDescriptionSubfolder) : descriptionFolder;
    if (!m_descriptionFolder.endsWith(QLatin1Char('/')))
        m_descriptionFolder += QLatin1Char('/');
    m_descriptionFile = m_descriptionFolder + m_modelName + QLatin1String(".tpm");
    return MakeList();
}

// The readers in their fixed order; the first that fails ends the building
// and the ones before keep what they read.
int CPrmCtrl::MakeList()
{
    using Step = int (CPrmCtrl::*)();
    static constexpr Step kSteps[] = {&CPrmCtrl::BuildHeaders,
                                      &CPrmCtrl::BuildTemplates,
                                      &CPrmCtrl::BuildBlocks,
                                      &CPrmCtrl::BuildBlockAddresses,
                                      &CPrmCtrl::BuildVoiceMemory,
                                      &CPrmCtrl::BuildBulk,
                                      &CPrmCtrl::BuildBoardsAndStyles,
                                      &CPrmCtrl::BuildValueRanges,
                                      &CPrmCtrl::BuildCopyDescriptions,
                                      &CPrmCtrl::BuildSpecialParams};
    m_libraryPlaces.Clear();
    m_valueRanges.Clear();
    for (const Step step : kSteps)
        if ((this->*step)() != 1)
            return 0;
    // The surface's description lies beside the device's (the module's
    // description folder, unless a test or benchmark chose another).
    if (m_subHub == 0 && IsRemoteCtrlMode())
        m_remoteCtrl.InitSet(this, 1, QDir::cleanPath(m_descriptionFolder));
    // A missing or unmatched store is no failure: the flag stays 0.
    m_presetDataLoaded = LoadPresetVoice();
    return 1;
}

int CPrmCtrl::BuildHeaders()
{
    return m_voices.GetHdr().MakeList(m_descriptionFile);
}

int CPrmCtrl::BuildTemplates()
{
    if (m_midiFormat.MakeList(m_descriptionFile) != 1) {
        qCWarning(controlLog) << "message templates not read from" << m_descriptionFile;
        return 0;
    }
    // Every message the hub sends is formed from these; one that cannot be
    // formed would write outside its message.
    for (int t = 0; t < m_midiFormat.GetMidiTypeSize(); ++t) {
        const MIDI_TYPE type = m_midiFormat.GetMidiTypeInfo(t);
        for (const unsigned char index : {type.paramChange, type.paramRequest, type.bulkRequest, type.bulkDump}) {
            if (!CMidiCtrl::IsTemplateFormable(m_midiFormat.GetMidiFrmtInfo(index))) {
                qCWarning(controlLog) << "template" << index << "of message type" << t
                                      << "has a device, byte-count, address or checksum position outside its message";
                return 0;
            }
        }
    }
    return 1;
}

int CPrmCtrl::BuildBlocks()
{
    // The editor block list reads the parameter links with its blocks.
    m_editorBlk.InitSet(this, &m_midiFormat);
    // What the block list sends leaves through the hub's output.
    m_editorBlk.SetParamChangeSender(std::bind_front(&CParamOutput::ParamChange, &m_output));
    return m_editorBlk.MakeList(m_descriptionFile);
}

int CPrmCtrl::BuildBlockAddresses()
{
    m_blkAdrs.InitSet(&m_midiFormat);
    return m_blkAdrs.MakeList(m_descriptionFile);
}

int CPrmCtrl::BuildVoiceMemory()
{
    m_dizMem.InitSet(&m_editorBlk, &m_midiFormat, this);
    return m_dizMem.MakeList(m_descriptionFile);
}

int CPrmCtrl::BuildBulk()
{
    m_bulk.InitSet(this, &m_editorBlk, &m_dizMem, &m_midiFormat);
    return m_bulk.MakeList(m_descriptionFile);
}

int CPrmCtrl::BuildBoardsAndStyles()
{
    if (!m_plugInBoardsEnabled)
        return 1;
    if (m_plugInBoardBlk.MakeList(m_descriptionFolder, &m_editorBlk) != 1)
        return 0;
    m_editorBlk.SetPlugInBoardBlk(&m_plugInBoardBlk);
    if (m_dispStyle.MakeList(m_descriptionFile, &m_plugInBoardBlk) != 1)
        return 0;
    return m_asgnStyle.MakeList(m_descriptionFile, &m_plugInBoardBlk);
}

// Taken before any link redefines a parameter: the description's own ranges.
int CPrmCtrl::BuildValueRanges()
{
    m_valueRanges.Build(m_editorBlk, m_asgnStyle, m_dizMem);
    return 1;
}

int CPrmCtrl::BuildCopyDescriptions()
{
    m_copyBlkInfo.InitSet(&m_midiFormat, this);
    if (m_copyBlkInfo.MakeList(m_descriptionFile) != 1)
        return 0;
    m_copyPrmInfo.InitSet(&m_midiFormat, this);
    return m_copyPrmInfo.MakeList(m_descriptionFile);
}

int CPrmCtrl::BuildSpecialParams()
{
    m_specialPrmInfo.InitSet(&m_midiFormat, this);
    return m_specialPrmInfo.MakeList(m_descriptionFile);
}

// The store is read from the user's data folder, else from the one shipped
// in the description folder; it is written to the user's only.
int CPrmCtrl::LoadPresetVoice()
{
    return LoadPresetVoice(CDizMem::PresetStoreReadPath(m_descriptionFolder));
}

int CPrmCtrl::LoadPresetVoice(const QString& path)
{
    return m_dizMem.LoadPresetVoiceData(path);
}

void CPrmCtrl::StorePresetVoice()
{
    StorePresetVoice(CDizMem::PresetStorePath());
}

// The voices are in memory whether or not the write succeeded.
void CPrmCtrl::StorePresetVoice(const QString& path)
{
    m_dizMem.StorePresetVoiceData(path);
    m_presetDataLoaded = 1;
}

void CPrmCtrl::EditorAddressChanged(const EditorAddressChange& change)
{
    // Waking takes the memory-API lock, which is taken before the queue's.
    if (m_changeQueue.Add(change))
        WakeMemoryTask();
}

void CPrmCtrl::WakeMemoryTask() const
{
    if (!m_memApi)
        return;
    if (const MemAPITask* task = m_memApi->MAPI_memApiTaskObject(nullptr))
        task->alert();
}

void CPrmCtrl::SetMIDI(TMIDIProxyInOut* proxy, int port)
{
    if (static_cast<unsigned int>(port) > 1)
        return;
    // Stored first: a newly attached surface gets its full refresh.
    m_output.SetMIDI(proxy, port);
    if (port == 1 && IsRemoteCtrlMode() && proxy)
        m_remoteCtrl.Refresh(CRemoteCtrlMng::kFullRefresh);
}

void CPrmCtrl::RefreshRemoteCtrl(unsigned long flags)
{
    // Called on the GUI thread; surface messages change the same state on
    // the MIDI thread under this lock.
    const TMemApiLocker locker(m_memApi);
    m_remoteCtrl.Refresh(flags);
}

bool CPrmCtrl::IsRemoteCtrlMode()
{
    return IsRemoteCtrlModeOn();
}

void CPrmCtrl::SetDeviceNumber(unsigned char number)
{
    m_midiSettings.deviceNumber = number;
    m_output.SetMidiSettings(m_midiSettings);
}

void CPrmCtrl::SetMidiCh(unsigned char channel)
{
    m_midiSettings.midiChannel = channel;
    m_output.SetMidiSettings(m_midiSettings);
}

bool CPrmCtrl::IsRemoteCtrlOn() const
{
    return IsRemoteCtrlMode();
}

int CPrmCtrl::ChangeParam(_RCPARAM_INFO* info)
{
    if (IsRemoteCtrlMode())
        m_remoteCtrl.ChangeParam(info);
    return 0;
}

// While the facade resets the parts' voices, reading a trigger runs its copy.
int CPrmCtrl::GetData(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size)
{
    const int read = m_editorBlk.GetData(type, address, pointer, size);
    if (read && m_triggers.GetTriggerCheck())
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
    if (!DataToMidi(0, address, value, midi))
        return 0;
    bool linkChanged = false;
    if (!SetData(0, address, midi, linkChanged, 1, 1, false, dirty))
        return 0;
    if (linkChanged && !ResetLink(0, address, midi, info.size, info.link))
        return 0;
    CheckTriggerAddres(0, address, 3, info.size, midi, false);
    return 1;
}

int CPrmCtrl::GetBlkParamCount(unsigned int i) const
{
    const BLK* blk = BlockAt(m_editorBlk, i);
    return blk ? blk->paramCount : 0;
}

int CPrmCtrl::GetParamDirtyFlag(unsigned int i, int pos) const
{
    const BLK* blk = BlockAt(m_editorBlk, i);
    if (!blk || !blk->paramDirty || pos < 0 || pos >= blk->memSize)
        return 0;
    return blk->paramDirty[pos];
}

int CPrmCtrl::GetBlkAndParamDirtyFlag(unsigned int i, unsigned char& blockFlag, unsigned char*& paramFlags) const
{
    const BLK* blk = BlockAt(m_editorBlk, i);
    if (!blk)
        return 0;
    blockFlag = blk->blkDirty ? *blk->blkDirty : 0;
    paramFlags = blk->paramDirty;
    return blk->paramCount;
}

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
    PRMINFO info;
    if (size <= 0 || !m_editorBlk.GetPrmInfo(static_cast<short>(type), address, info))
        return 0;
    QString value;
    bool shown = m_dispStyle.GetDispStyle(info.dispStyle, data, info.size, value, &m_editorBlk);
    if (!shown && m_mainHub && m_mainHub != this)
        shown = m_mainHub->m_dispStyle.GetDispStyle(info.dispStyle, data, info.size, value, &m_editorBlk);
    if (!shown)
        return 0;
    const QByteArray latin = value.toLatin1();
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
    const int n = std::min<int>(m_dispStyle.GetList().at(static_cast<int>(table)).szPrm, kMaxValueBytes);
    unsigned char bytes[kMaxValueBytes] = {};
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(key >> (8 * (n - 1 - i)));
    m_dispStyle.GetDispStyle(static_cast<short>(table + 100), bytes, static_cast<unsigned char>(n), result, nullptr);
    return result;
}

int CPrmCtrl::GetAssignTblNum() const
{
    return static_cast<int>(m_asgnStyle.GetInfoList().size());
}

unsigned int CPrmCtrl::GetCnvData(int len, const unsigned char* bytes)
{
    return GetData(bytes, len);
}

unsigned int CPrmCtrl::GetData(const unsigned char* bytes, int len)
{
    return ValueOfBytes(bytes, len);
}
