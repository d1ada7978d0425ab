#include "core/control/CPrmCtrl.h"

#include "core/control/CMidiCtrl.h"
#include "core/description/CIniFileJob.h"

#include <QDir>
#include <QLoggingCategory>

#include <functional>

namespace {

const char* const kModelName = "TALVO-VORN";
const char* const kDescriptionSubfolder = "/QNEDITOR/TALVO-VORN";

} // namespace

CPrmCtrl::CPrmCtrl(IMemAPI* memApi) : m_memApi(memApi)
{
    Init();
    m_libraryHub = nullptr;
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
    m_plugInBoardCheck = 0;
    m_triggerCheck = 0;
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
                                      &CPrmCtrl::BuildCopyDescriptions,
                                      &CPrmCtrl::BuildSpecialParams};
    m_libraryPlaces.Clear();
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
    return m_hdr.MakeList(m_descriptionFile);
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
