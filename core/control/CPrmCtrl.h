#pragma once

#include "core/console_global.h"
#include "core/control/CBulk.h"
#include "core/control/CCopyBlkInfo.h"
#include "core/control/CCopyPrmInfo.h"
#include "core/control/CEditorChangeQueue.h"
#include "core/control/CParamOutput.h"
#include "core/control/CPrmCtrlBoards.h"
#include "core/control/CPrmCtrlPartStatus.h"
#include "core/control/CPrmCtrlTriggers.h"
#include "core/control/CPrmCtrlVoices.h"
#include "core/description/CAsgnStyle.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "core/remote/IRemoteHub.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryPlaces.h"
#include "core/voicememory/CSpecialPrmInfo.h"
#include "core/voicememory/CVoiceValueRanges.h"
#include "core/voicememory/IVoiceLibraryHub.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class IMemAPI;
class QWidget;
class TMIDIProxyInOut;

// The parameter control hub: owns every reader of the device description,
// builds them in one fixed order, and is the road of every read, write,
// conversion and MIDI message of the core. Part status, triggers, voices and
// boards are parts of their own; the operations callers name forward to them.
class CONSOLE_EXPORT CPrmCtrl : public IEditorBlkHub, public IRemoteHub, public IVoiceLibraryHub {
public:
    using EditorAddressChange = IEditorBlkHub::EditorAddressChange;

    explicit CPrmCtrl(IMemAPI* memApi);
    ~CPrmCtrl() override;
    CPrmCtrl(const CPrmCtrl&) = delete;
    CPrmCtrl& operator=(const CPrmCtrl&) = delete;

    // Building.
    void Init();
    // Builds from the module's description folder; a non-empty folder (with
    // or without its trailing "/") builds from there instead, for tests and
    // benchmarks.
    int CreatePrmCtrl(int subHub, const QString& descriptionFolder = QString());
    int MakeList();
    int LoadPresetVoice();
    int LoadPresetVoice(const QString& path);
    void StorePresetVoice();
    void StorePresetVoice(const QString& path);

    // Editor address change queue; any thread.
    void EditorAddressChanged(const EditorAddressChange& change) override;
    bool GetEditorAddressChange(int& block, int& element, int& param)
    {
        return m_changeQueue.Take(block, element, param);
    }

    // Ports and suppression, kept by the output.
    void SetMIDI(TMIDIProxyInOut* proxy, int port);
    TMIDIProxyInOut* MIDI(int port) const override { return m_output.MIDI(port); }
    void SuppressMIDI(bool on) { m_output.SuppressMIDI(on); }
    bool IsMIDISuppressed() const { return m_output.IsMIDISuppressed(); }
    // Messages refused because a byte between F0 and F7 had its top bit set.
    int32_t RefusedMessageCount() const { return m_output.RefusedMessageCount(); }
    void CountRefusedMessage() { m_output.CountRefusedMessage(); }
    // Every message the hub sends leaves through this.
    CParamOutput& GetParamOutput() { return m_output; }

    // The remote-control switch.
    void RefreshRemoteCtrl(unsigned long flags);
    static bool IsRemoteCtrlMode();
    // The two plug-in flags; nothing in the product sets them.
    int GetPlugInMode() const override { return m_plugInMode; }
    int GetEditorMode() const override { return m_editorMode; }
    bool IsRemoteCtrlOn() const override;
    int ChangeParam(_RCPARAM_INFO* info) override;

    // General settings of the description.
    bool IsDisableCmd(unsigned int key) const { return m_editorBlk.IsDisableCmd(key); }
    void SendPartAssign() { m_editorBlk.SendPartAssignPrmChng(); }
    const CEditorBlk::ComInfo& GetComInfo() const { return m_editorBlk.GetComInfo(); }

    // Parameter access and conversions.
    int SetBlkData(short type, unsigned char* address, unsigned char* data)
    {
        return m_editorBlk.SetBlkData(type, address, data);
    }
    int GetData(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size) override;
    int GetData(short type, unsigned char* address, unsigned char* out) override
    {
        return m_editorBlk.GetData(type, address, out);
    }
    // The shift form: the bytes of the parameter shift bytes away.
    int GetData(short type, unsigned char* address, unsigned char* out, int shift) override
    {
        return m_editorBlk.GetData(type, address, out, shift);
    }
    int GetDef(short type, unsigned char* address, unsigned char*& pointer, unsigned char& size) override
    {
        return m_editorBlk.GetDef(type, address, pointer, size);
    }
    int GetPrmInfo(short type, unsigned char* address, PRMINFO& info) override
    {
        return m_editorBlk.GetPrmInfo(type, address, info);
    }
    int GetBlkCount() const { return m_editorBlk.GetBlkCount(); }
    int GetAddress(short type, unsigned char* address, int n, unsigned char*& out) override
    {
        return m_editorBlk.GetAddress(type, address, n, out);
    }
    int GetParamAddress(unsigned int i, int n, unsigned char* out) { return m_editorBlk.GetParamAddress(i, n, out); }
    MIDI_TYPE GetAdrCateInfo(int type) const { return m_midiFormat.GetMidiTypeInfo(type); }
    MIDI_FRMT GetMidiFrmtInfo(int index) const override { return m_midiFormat.GetMidiFrmtInfo(index); }
    int GetBlkParamCount(unsigned int i) const;
    int GetParamDirtyFlag(unsigned int i, int pos) const;
    int GetBlkAndParamDirtyFlag(unsigned int i, unsigned char& blockFlag, unsigned char*& paramFlags) const;
    int MidiToData(short type, unsigned char* address, unsigned char* in, unsigned char* out) override;
    int MidiToDataMin(short type, unsigned char* address, unsigned char* in, unsigned char* out) override;
    int MidiToDataMax(short type, unsigned char* address, unsigned char* in, unsigned char* out) override;
    int DataToMidi(short type, unsigned char* address, unsigned char* in, unsigned char* out) override;
    // Writes at most size bytes, the terminating 0 included.
    int GetValToStr(unsigned int type, unsigned char* address, unsigned char* data, char* text, int size) override;
    int GetStrTblNum() const;
    QString GetStrTblKeyData(unsigned int table, unsigned int key) const override;
    int GetAssignTblNum() const;
    static unsigned int GetCnvData(int len, const unsigned char* bytes);
    static unsigned int GetData(const unsigned char* bytes, int len);

    // Storing and links.
    int SetData(short type, unsigned char* address, unsigned char* data, bool& linkChanged, LINKFLAG link,
                MIDIFLAG midi, bool remote, unsigned char dirty) override;
    // Room for any parameter's bytes in either form.
    static constexpr int kValueBuffer = 256;
    // An editor value in device bytes, on its whole way in: converted to
    // MIDI form, stored and sent, its links reset and its trigger checked.
    // 0 when the conversion, the store or the link reset failed.
    int StoreEditorValue(unsigned char* address, unsigned char* value, const PRMINFO& info, unsigned char dirty);
    int SetParamDirtyFlag(short type, unsigned char* address, unsigned char flag)
    {
        return m_editorBlk.SetParamDirtyFlag(type, address, flag);
    }
    int ResetLink(short type, unsigned char* address, unsigned char* value, unsigned char size, short link) override
    {
        return m_editorBlk.ResetLink(type, address, value, size, link);
    }
    void ResetLink() { m_editorBlk.ResetLink(); }

    // Trigger parameters and parameter-set copies.
    int CheckTriggerAddres(short type, unsigned char* address, int addressLength, int valueLength, unsigned char* value,
                           bool dataFlag) override
    {
        return m_triggers.CheckTriggerAddres(type, address, addressLength, valueLength, value, dataFlag);
    }
    int CheckTriggerAddres2(short type, unsigned char* address, int addressLength, int valueLength,
                            unsigned char* value, bool dataFlag)
    {
        return m_triggers.CheckTriggerAddres2(type, address, addressLength, valueLength, value, dataFlag);
    }
    int CopyParamSet() { return m_triggers.CopyParamSet(); }
    int ParamCopy(int category, int voice, PRM_ADDRESS* source, PRM_ADDRESS* destination, bool dataFlag)
    {
        return m_triggers.ParamCopy(category, voice, source, destination, dataFlag);
    }

    // Voice memory and boards, as far as the voice memory calls back.
    int GetEditBufferInfo(short& type, short& category, short& voice) override
    {
        return m_voices.GetEditBufferInfo(type, category, voice);
    }
    void SelectPlugInBoard(int board, bool check) override { m_boards.SelectPlugInBoard(board, check); }

    // Part status: solo, mute, insertion-effect slots and part volumes.
    bool IsMuteStatus(int part) const override { return m_editorBlk.IsMuteStatus(part); }
    bool IsSoloStatus(int part) const override { return m_editorBlk.IsSoloStatus(part); }
    void SendVolumeParam(int part, bool silence) { m_editorBlk.SendVolumeParam(part, silence); }
    void SetMuteStatus(int part, bool on, bool send) override { m_partStatus.SetMuteStatus(part, on, send); }
    void SetSoloStatus(int part, bool on, bool send) override { m_partStatus.SetSoloStatus(part, on, send); }
    void ResetSoloStatus(bool on) { m_partStatus.ResetSoloStatus(on); }
    void ResetMuteStatus(bool on) { m_partStatus.ResetMuteStatus(on); }
    void ResetSoloMuteMode() { m_partStatus.ResetSoloMuteMode(); }
    void SendVolumeParam() { m_partStatus.SendVolumeParam(); }
    // Refreshes every part's mute and solo windows without sending.
    void QueueSoloMuteStatus() { m_partStatus.QueueSoloMuteStatus(); }
    bool IsInsertStatus(int part) override { return m_partStatus.IsInsertStatus(part); }
    void SetInsertStatus(int part, bool on) override { m_partStatus.SetInsertStatus(part, on); }
    // Nothing of the part status depends on another setting in this device.
    void ClearIrrelevantStatus() {}

    // Voice memory, library header items and boards.
    int GetLibHdrNum(int tpl) const { return m_voices.GetHdr().GetHdrNum(tpl); }
    LIBHDRDATA GetLibHdrData(int tpl, int item) const { return m_voices.GetHdr().GetHdrData(tpl, item); }
    VCEMEM_CATEGORYINFO GetLibCateInfo(int category) const override
    {
        return m_dizMem.GetVoiceMemCategoryInfo(category);
    }
    int GetLibCateNum() const override { return m_dizMem.GetCategoryCount(); }
    VCEMEM_INFO GetLibCateInfoAll(short category) const override { return m_voices.GetLibCateInfoAll(category); }
    QString GetLibFileExtensionName() const { return QString(); }
    QString GetLibItemName(int tpl, int category, int item, int voice) override
    {
        return m_voices.GetLibItemName(tpl, category, item, voice);
    }
    int GetLibItemData(int tpl, int category, int item, int voice, unsigned char* out, int outSize) override
    {
        return m_voices.GetLibItemData(tpl, category, item, voice, out, outSize);
    }
    int CopyToEditBuff(short category, short voice, bool alsoDefaults)
    {
        return m_dizMem.CopyToEditBuff(category, voice, alsoDefaults);
    }
    int CopyFromEditBuff(short category, short voice) { return m_dizMem.CopyFromEditBuff(category, voice); }
    int SetVoiceName(short category, short voice, const QString& name)
    {
        return m_dizMem.SetVoiceName(category, voice, name);
    }
    int MoveLibItem(int category, int from, int to, int count)
    {
        return m_dizMem.MoveVoiceMem(category, from, to, count);
    }
    int CopyVoiceMem(short category, unsigned char* image, short targetCategory, short targetVoice)
    {
        return m_dizMem.CopyVoiceMem(category, image, targetCategory, targetVoice);
    }
    unsigned char* GetVoiceMem(short category, short voice, int* size)
    {
        return m_dizMem.GetVoiceMem(category, voice, size);
    }
    unsigned char* GetInitVoiceData(short category) { return m_dizMem.GetInitVoiceData(category); }
    // The voice memory's answer: 0 when nothing was initialised.
    int InitVoice(short category, short voice) { return m_dizMem.InitVoiceMem(category, voice); }
    int GetPlugInBoardNum() const { return m_plugInBoardBlk.GetPlugInBoardNum(); }
    PLUGIN_BOARD_DATA* GetPlugInBoardData(int i) const { return m_plugInBoardBlk.GetPlugInBoardData(i); }
    int GetPlugInBoardInfo(int i, PLUGIN_BOARD_INFO& info) const { return m_boards.GetPlugInBoardInfo(i, info); }
    int InitPlugInBoardData() { return m_boards.InitPlugInBoardData(); }
    const BULKOUTITEM* GetBulkOutEditBuffItemInfo(short index) const
    {
        return m_bulk.GetBulkOutEditBuffItemInfo(index);
    }

    // Values and settings the message former and the memory interface use.
    IMemAPI* GetMemAPI() const override { return m_memApi; }
    const MidiSettings& GetMidiSettings() const { return m_midiSettings; }
    unsigned char GetDeviceNumber() const { return m_midiSettings.deviceNumber; }
    void SetDeviceNumber(unsigned char number);
    unsigned char GetMidiCh() const { return m_midiSettings.midiChannel; }
    void SetMidiCh(unsigned char channel);
    uint16_t GetSelectorA() const { return m_midiSettings.selectorA; }
    uint16_t GetSelectorB() const { return m_midiSettings.selectorB; }
    unsigned char GetSelectorC() const { return m_midiSettings.selectorC; }
    unsigned char GetSelectorD() const { return m_midiSettings.selectorD; }
    uint32_t GetSelectorE() const { return m_midiSettings.selectorE; }
    int GetPresetDataLoaded() const { return m_presetDataLoaded; }
    int GetTriggerCheck() const { return m_triggers.GetTriggerCheck(); }
    void SetTriggerCheck(int on) { m_triggers.SetTriggerCheck(on); }
    int GetPlugInBoardCheck() const { return m_boards.GetPlugInBoardCheck(); }
    void SetPlugInBoardCheck(int on) { m_boards.SetPlugInBoardCheck(on); }
    CPrmCtrl* GetMainPrmCtrl() const { return m_mainHub; }
    CPrmCtrl* GetLibraryPrmCtrl() const { return m_triggers.GetLibraryPrmCtrl(); }
    const QString& GetDescriptionFolder() const override { return m_descriptionFolder; }
    const QString& GetDescriptionFile() const override { return m_descriptionFile; }
    const QString& GetModelName() const { return m_modelName; }
    QByteArray& VoiceDataCache() { return m_voiceDataCache; }

    CEditorBlk& GetEditorBlk() override { return m_editorBlk; }
    CBulk& GetBulk() { return m_bulk; }
    CRemoteCtrlMng& GetRemoteCtrlMng() { return m_remoteCtrl; }
    CMidiFormat& GetMidiFormat() { return m_midiFormat; }
    CDizMem& GetDizMem() override { return m_dizMem; }
    CLibraryPlaces& GetLibraryPlaces() override { return m_libraryPlaces; }
    const CVoiceValueRanges& GetValueRanges() const override { return m_valueRanges; }
    CBlkAdrs& GetBlkAdrs() override { return m_blkAdrs; }
    CCopyBlkInfo& GetCopyBlkInfo() { return m_copyBlkInfo; }
    CCopyPrmInfo& GetCopyPrmInfo() { return m_copyPrmInfo; }
    CSpecialPrmInfo& GetSpecialPrmInfo() { return m_specialPrmInfo; }
    CPlugInBoardBlk& GetPlugInBoardBlk() { return m_plugInBoardBlk; }
    CDispStyle& GetDispStyle() { return m_dispStyle; }
    CAsgnStyle& GetAsgnStyle() { return m_asgnStyle; }
    CHdr& GetHdr() { return m_voices.GetHdr(); }

private:
    friend class CPrmCtrlTestAccess;

    // The building order's steps; each answers 1 or 0.
    int BuildHeaders();
    int BuildTemplates();
    int BuildBlocks();
    int BuildBlockAddresses();
    int BuildVoiceMemory();
    int BuildBulk();
    int BuildBoardsAndStyles();
    int BuildValueRanges();
    int BuildCopyDescriptions();
    int BuildSpecialParams();
    using Conversion = int (CAsgnStyle::*)(short, const unsigned char*, unsigned char*, unsigned char) const;
    // One conversion by the parameter's assign style and size.
    int Convert(Conversion conversion, short type, unsigned char* address, unsigned char* in, unsigned char* out);
    void WakeMemoryTask() const;

    int m_subHub = 0;
    CPrmCtrl* m_mainHub = nullptr;
    int m_plugInBoardsEnabled = 1;
    CEditorBlk m_editorBlk;
    CBulk m_bulk;
    CMidiFormat m_midiFormat;
    CDizMem m_dizMem;
    CLibraryPlaces m_libraryPlaces;
    CVoiceValueRanges m_valueRanges;
    QString m_descriptionFile;
    CBlkAdrs m_blkAdrs;
    QString m_modelName;
    QString m_descriptionFolder;
    CCopyBlkInfo m_copyBlkInfo;
    CCopyPrmInfo m_copyPrmInfo;
    CSpecialPrmInfo m_specialPrmInfo;
    CPlugInBoardBlk m_plugInBoardBlk;
    CEditorChangeQueue m_changeQueue;
    IMemAPI* m_memApi = nullptr;
    CDispStyle m_dispStyle;
    CAsgnStyle m_asgnStyle;
    QString m_moduleFolder;
    // Handed to the output whenever it changes; made before it.
    MidiSettings m_midiSettings;
    QByteArray m_voiceDataCache;
    int m_presetDataLoaded = 0;
    int m_plugInMode = 0;
    int m_editorMode = 0;
    CPrmCtrlVoices m_voices{*this};
    CPrmCtrlBoards m_boards{*this};
    CPrmCtrlTriggers m_triggers{*this};
    CPrmCtrlPartStatus m_partStatus{*this};
    // After the members its message former reads when it is made.
    CParamOutput m_output{this};
    // After the output: the manager goes first, and its farewell to the
    // surface still finds the hub's port.
    CRemoteCtrlMng m_remoteCtrl;
};
