#pragma once

#include "core/console_global.h"
#include "core/control/CSynthMemoryBanks.h"
#include "core/control/CSynthMemoryBulk.h"
#include "core/control/CSynthMemoryCache.h"
#include "core/control/CSynthMemoryFiles.h"
#include "core/control/CSynthMemoryTexts.h"
#include "core/control/CSynthMemoryVoices.h"
#include "core/voicememory/CVoiceBanks.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CLibraryFile;
class CPrmCtrl;
class IMemAPI;
class IStream;
class QDataStream;
class QObject;
struct PRMINFO;

// The memory-API facade: the one road from the memory interface's integers
// (block, element, param, value) to the hub's addresses and device bytes,
// with the plug-in board pseudo-parameters and the widget rules on the way.
// It keeps the hub slots, the voice bank list and the values; its parts
// keep the rest, and the operations callers name forward to them.
class CONSOLE_EXPORT CSynthMemory {
public:
    // The plug-in voice's pseudo-parameters: the board entry at (0x4C,
    // 0x20, 0x40) and the bank as indexes into the selected board's lists at
    // (0x4C, 0x10, 0 and 1), beside the voice number at (0x4C, 0x10, 2).
    static constexpr int kPluginBlock = 0x4C;
    static constexpr int kBankElement = 0x10;
    static constexpr int kBoardElement = 0x20;
    static constexpr int kBoardParam = 0x40;
    static constexpr int kBankMSB = 0;
    static constexpr int kBankLSB = 1;
    static constexpr int kVoiceNumber = 2;
    static constexpr int kMaxVoiceNumber = 127;
    // The bank type of the plug-in voice categories.
    static constexpr int kPluginTemplate = 2;

    // Builds from the memory interface's description folder; an empty one is
    // the module's.
    explicit CSynthMemory(IMemAPI* memApi, const QString& descriptionFolder);
    // Builds from the module's description folder.
    explicit CSynthMemory(IMemAPI* memApi);
    virtual ~CSynthMemory();
    CSynthMemory(const CSynthMemory&) = delete;
    CSynthMemory& operator=(const CSynthMemory&) = delete;

    void InitDefaultSettings();

    // Values.
    int SetIndParamAndDirty(int block, unsigned long element, unsigned long param, long value, unsigned long flags);
    int SetIndParamAndDirtyInternal(int block, unsigned long element, unsigned long param, long value,
                                    unsigned long flags);
    int SetIndParamDirty(int block, unsigned long element, unsigned long param, unsigned long flag);
    int GetIndParam(unsigned long block, unsigned long element, int param);
    int GetIndParamInternal(unsigned long block, unsigned long element, int param);
    int GetIndParamMin(unsigned long block, unsigned long element, int param);
    int GetIndParamMax(unsigned long block, unsigned long element, int param);
    int GetNumElements() const;
    int GetNumParams(unsigned long block) const;
    int GetParamAddress(unsigned long block, long n, unsigned char* out);
    int GetParamDirtyFlag(unsigned long block, int pos) const;
    static int GetParamDirtyFlag(int pos, const unsigned char* flags);
    int GetBlkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlag, unsigned char*& paramFlags) const;
    static int ConvDataToInt(int len, const unsigned char* bytes);
    static void ConvIntToData(int len, long value, unsigned char* out);
    // The bytes of a value in editor form: the nibble styles 1, 2 and 6 pack
    // a parameter's device bytes into half as many, at the front.
    static int ValueLength(const PRMINFO& info);

    // Names, value texts and widget states.
    bool GetDisplayString(int block, int element, int param, QString& text, int value)
    {
        return m_texts.GetDisplayString(block, element, param, text, value);
    }
    bool GetParameterNameString(int block, int element, int param, QString& name)
    {
        return m_texts.GetParameterNameString(block, element, param, name);
    }
    bool GetWidgetWindowState(int block, int element, int param, bool& enabled, bool& hidden)
    {
        return m_texts.GetWidgetWindowState(block, element, param, enabled, hidden);
    }

    // Voice and bank names.
    bool GetVoiceNameString(int part, int voice, QString& name)
    {
        return m_banks.GetVoiceNameString(part, voice, name);
    }
    bool GetVoiceNameString(int /*unused*/, int voice, int msb, int lsb, QString& name)
    {
        return m_banks.GetVoiceNameString(voice, msb, lsb, name);
    }
    bool GetVoiceShortNameString(int part, int voice, QString& name)
    {
        return m_banks.GetVoiceShortNameString(part, voice, name);
    }
    bool GetBankNameString(int part, QString& name) { return m_banks.GetBankNameString(part, name); }
    bool GetBankTableID(int part, int& table) { return m_banks.GetBankTableID(part, table); }
    bool GetShortBankName(int msb, int lsb, QString& name) { return m_banks.GetShortBankName(msb, lsb, name); }
    bool GetDisplayBankInfo(int index, QString& name, int& kind, int& msb, int& lsb, int& table)
    {
        return m_banks.GetDisplayBankInfo(index, name, kind, msb, lsb, table);
    }
    bool GetBankName(int category, QString& name) { return m_banks.GetBankName(category, name); }
    bool IsBankEditable(int category) { return m_banks.IsBankEditable(category); }
    int GetBankType(int category) { return m_banks.GetBankType(category); }
    bool GetVoiceNameInBank(int category, int voice, QString& text)
    {
        return m_banks.GetVoiceNameInBank(category, voice, text);
    }
    bool GetVoiceNameInBank(int category, int voice, QString& name, QString& categoryText)
    {
        return m_banks.GetVoiceNameInBank(category, voice, name, categoryText);
    }
    bool SetVoiceName(int category, int voice, const QString& name)
    {
        return m_banks.SetVoiceName(category, voice, name);
    }
    bool GetVoiceBulkReceiveName(int row, QString& name) { return m_bulk.GetVoiceBulkReceiveName(row, name); }
    bool GetVoiceBulkSendName(int row, QString& name) { return m_bulk.GetVoiceBulkSendName(row, name); }

    // Whole voices and the clipboard record.
    bool CopyVoiceToEditBuffer(short category, short voice) { return m_voices.CopyVoiceToEditBuffer(category, voice); }
    bool CopyEditBufferToVoice(short category, short voice) { return m_voices.CopyEditBufferToVoice(category, voice); }
    bool MoveVoicesInBank(short category, short first, short last, short to)
    {
        return m_voices.MoveVoicesInBank(category, first, last, to);
    }
    bool InitVoice(short category, short voice) { return m_voices.InitVoice(category, voice); }
    const void* GetInitVoiceData(short category, unsigned long& size)
    {
        return m_voices.GetInitVoiceData(category, size);
    }
    bool GetDataForClipboard(short category, short first, short last, QByteArray& data)
    {
        return m_voices.GetDataForClipboard(category, first, last, data);
    }
    bool SetDataFromClipboard(short category, short voice, const QByteArray& data)
    {
        return m_voices.SetDataFromClipboard(category, voice, data);
    }

    // Bulk transfers.
    int requestPresetVoiceBulk(QObject* receiver) { return m_bulk.requestPresetVoiceBulk(receiver); }
    int requestMultiBulk(QObject* receiver) { return m_bulk.requestMultiBulk(receiver); }
    int requestEditBuffBulk(QObject* receiver) { return m_bulk.requestEditBuffBulk(receiver); }
    int requestUserVoiceBulk(int row, QObject* receiver) { return m_bulk.requestUserVoiceBulk(row, receiver); }
    void stopBulkRequest() { m_bulk.stopBulkRequest(); }
    int sendMultiBulk(QObject* receiver) { return m_bulk.sendMultiBulk(receiver); }
    int sendUserVoiceBulk(int category, QObject* receiver) { return m_bulk.sendUserVoiceBulk(category, receiver); }
    int sendEditBufferBulk(QObject* receiver) { return m_bulk.sendEditBufferBulk(receiver); }
    int sendMultipleBulkHeader(QObject* receiver) { return m_bulk.sendMultipleBulkHeader(receiver); }
    int sendMultipleBulkFooter(QObject* receiver) { return m_bulk.sendMultipleBulkFooter(receiver); }
    int continueBulkSend() { return m_bulk.continueBulkSend(); }
    int continueBulkSend(int transfer) { return m_bulk.continueBulkSend(transfer); }
    void stopBulkTransfer(int transfer) { m_bulk.stopBulkTransfer(transfer); }
    int currentBulkTransfer() const { return m_bulk.currentBulkTransfer(); }
    std::vector<BankVoices> receivedBanks(int transfer) const { return m_bulk.receivedBanks(transfer); }
    QString receivedSummary(const std::vector<BankVoices>& banks) { return m_bulk.receivedSummary(banks); }
    std::vector<BankVoices> sentBanks(int transfer) const { return m_bulk.sentBanks(transfer); }
    bool sendRefused(int transfer) const { return m_bulk.sendRefused(transfer); }
    QString sentSummary(const std::vector<BankVoices>& banks) { return m_bulk.sentSummary(banks); }
    int BulkDumpVoice(short category, short voice, QObject* receiver)
    {
        return m_bulk.BulkDumpVoice(category, voice, receiver);
    }
    int BulkDumpImportLibraryVoice(CLibraryFile* document, short category, short voice, QObject* receiver)
    {
        return m_bulk.BulkDumpImportLibraryVoice(document, category, voice, receiver);
    }
    int BulkDumpEditBuffer(QObject* receiver, short category) { return m_bulk.BulkDumpEditBuffer(receiver, category); }
    void parseBulkResponse(const void* bytes, int length, bool prependF0)
    {
        m_bulk.parseBulkResponse(bytes, length, prependF0);
    }
    // Remote-control mode is off in this system: nothing is parsed or connected.
    int parseRemoteControl(const void* bytes, int length, bool flag, unsigned char** address);
    bool connectRemoteNotifier(QObject* receiver, const char* slot);

    // The edit buffer kept aside while voices are auditioned.
    void getVoiceParameterData() { m_cache.getVoiceParameterData(); }
    void resetVoiceParameterData() { m_cache.resetVoiceParameterData(); }
    void deleteVoiceParameterData() { m_cache.deleteVoiceParameterData(); }

    // Documents.
    bool loadFile(const QString& path, QString* failure = nullptr, QStringList* refused = nullptr)
    {
        return m_files.loadFile(path, failure, refused);
    }
    int saveFile(const QString& path, QString* failure = nullptr) { return m_files.saveFile(path, failure); }
    int saveViaStream(QDataStream& stream) { return m_files.saveViaStream(stream); }
    int loadViaStream(QDataStream& stream) { return m_files.loadViaStream(stream); }
    bool loadIStream(IStream* stream) { return m_files.loadIStream(stream); }
    CLibraryFile* GetVoiceImportLibrary(const QString& path, QString* failure = nullptr)
    {
        return m_files.GetVoiceImportLibrary(path, failure);
    }

    // What the memory interface's association sets.
    void SetMidiCh(int channel);
    CPrmCtrl* GetMainPrmCtrl() const { return m_mainHub.get(); }
    CPrmCtrl* GetLibraryPrmCtrl() const { return m_libraryHub; }
    CVoiceBanks& GetVoiceBanks() { return m_voiceBanks; }
    int EditBufferKind() const { return m_files.EditBufferKind(); }
    int GetOpenWindowVoiceType() const { return m_openWindowVoiceType; }
    void SetOpenWindowVoiceType(int type) { m_openWindowVoiceType = type; }
    // The compare flag: while 1 every parameter reads as not editable.
    int GetCompareFlag() const { return m_texts.GetCompareFlag(); }
    void SetCompareFlag(int on) { m_texts.SetCompareFlag(on); }

private:
    friend class CSynthMemoryBanks;
    friend class CSynthMemoryBulk;
    friend class CSynthMemoryCache;
    friend class CSynthMemoryFiles;
    friend class CSynthMemoryTexts;
    friend class CSynthMemoryVoices;

    // The hub when the model was built; null while the library slot is
    // empty, so nothing touches a half-built model.
    CPrmCtrl* Hub() const;
    bool ParamInfo(int block, int element, int param, QByteArray& address, PRMINFO& info) const;
    // The current board entry (0: none) and its board's list position.
    int BoardEntry();
    int StoredValue(int param);
    int SetBoardEntry(long value, unsigned long flags);
    int SetBankMSBIndex(long value, unsigned long flags);
    int SetBankLSBIndex(long value, unsigned long flags);
    int ParamLimit(int block, int element, int param, bool maximum);
    int ParamLimit(QByteArray& address, const PRMINFO& info, bool maximum);
    // The voices of a category of the library; 0 without a model.
    int VoiceCount(int category) const;

    int m_openWindowVoiceType = -1;
    std::unique_ptr<CPrmCtrl> m_mainHub;
    CPrmCtrl* m_libraryHub = nullptr;
    CVoiceBanks m_voiceBanks;
    IMemAPI* m_memApi = nullptr;
    QString m_descriptionFolder;
    CSynthMemoryTexts m_texts;
    CSynthMemoryBanks m_banks;
    CSynthMemoryVoices m_voices;
    CSynthMemoryBulk m_bulk;
    CSynthMemoryCache m_cache;
    CSynthMemoryFiles m_files;
};
