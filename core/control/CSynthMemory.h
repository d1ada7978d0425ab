#pragma once

#include "core/console_global.h"
#include "core/voicememory/CVoiceBanks.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>

class CBulk;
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
    virtual ~CSynthMemory();
    CSynthMemory(const CSynthMemory&) = delete;
    CSynthMemory& operator=(const CSynthMemory&) = delete;

    void InitDefaultSettings();

    // Values (CSynthMemory.cpp).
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

    // Names, value texts and widget states (CSynthMemoryTexts.cpp).
    bool GetDisplayString(int block, int element, int param, QString& text, int value);
    bool GetParameterNameString(int block, int element, int param, QString& name);
    bool GetWidgetWindowState(int block, int element, int param, bool& enabled, bool& hidden);

    // Voice and bank names (CSynthMemoryBanks.cpp). A part's bank is the
    // bank select MSB and LSB it holds at (0x37, part, 0 and 1).
    bool GetVoiceNameString(int part, int voice, QString& name);
    bool GetVoiceNameString(int unused, int voice, int msb, int lsb, QString& name);
    bool GetVoiceShortNameString(int part, int voice, QString& name);
    bool GetBankNameString(int part, QString& name);
    bool GetBankTableID(int part, int& table);
    bool GetShortBankName(int msb, int lsb, QString& name);
    bool GetDisplayBankInfo(int index, QString& name, int& kind, int& msb, int& lsb, int& table);
    bool GetBankName(int category, QString& name);
    bool IsBankEditable(int category);
    int GetBankType(int category);
    bool GetVoiceNameInBank(int category, int voice, QString& text);
    bool GetVoiceNameInBank(int category, int voice, QString& name, QString& categoryText);
    bool SetVoiceName(int category, int voice, const QString& name);
    bool GetVoiceBulkReceiveName(int row, QString& name);
    bool GetVoiceBulkSendName(int row, QString& name);

    // Whole voices and the clipboard record (CSynthMemoryVoices.cpp): "u",
    // the category's low byte, first and last voice, then their images.
    bool CopyVoiceToEditBuffer(short category, short voice);
    bool CopyEditBufferToVoice(short category, short voice);
    bool MoveVoicesInBank(short category, short first, short last, short to);
    bool InitVoice(short category, short voice);
    const void* GetInitVoiceData(short category, unsigned long& size);
    bool GetDataForClipboard(short category, short first, short last, QByteArray& data);
    bool SetDataFromClipboard(short category, short voice, const QByteArray& data);

    // Bulk transfers (CSynthMemoryBulk.cpp). Each start ends the running
    // transfer as cancelled, then connects the engine's signals to the
    // receiver's slots "onRcvProgressChanged(int)" and
    // "OnRcvErrorOccured(int)", or "onSendProgressChanged(int,int)", and
    // "onBulkTransferCancelled(int)" where the receiver has it; it answers 0,
    // connecting nothing new, when the engine refuses it.
    int requestPresetVoiceBulk(QObject* receiver);
    int requestMultiBulk(QObject* receiver);
    int requestEditBuffBulk(QObject* receiver);
    int requestUserVoiceBulk(int row, QObject* receiver);
    void stopBulkRequest();
    int sendMultiBulk(QObject* receiver);
    int sendUserVoiceBulk(int category, QObject* receiver);
    int sendEditBufferBulk(QObject* receiver);
    int sendMultipleBulkHeader(QObject* receiver);
    int sendMultipleBulkFooter(QObject* receiver);
    // 1 while more messages remain. The forms with a number act only while
    // that transfer is the engine's: a caller's timer never drives another's.
    int continueBulkSend();
    int continueBulkSend(int transfer);
    void stopBulkTransfer(int transfer);
    // The number of the engine's latest transfer; 0 before the first.
    int currentBulkTransfer() const;
    int BulkDumpVoice(short category, short voice, QObject* receiver);
    int BulkDumpImportLibraryVoice(CLibraryFile* document, short category, short voice, QObject* receiver);
    int BulkDumpEditBuffer(QObject* receiver, short category);
    // Incoming system-exclusive messages, in the thread that delivers MIDI.
    void parseBulkResponse(const void* bytes, int length, bool prependF0);
    // Remote-control mode is off in this system: nothing is parsed or connected.
    int parseRemoteControl(const void* bytes, int length, bool flag, unsigned char** address);
    bool connectRemoteNotifier(QObject* receiver, const char* slot);

    // The edit buffer kept aside while voices are auditioned
    // (CSynthMemoryCache.cpp).
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

    // Documents: the voice library moved between voice memory and a file,
    // the memory interface's data stream or the host's stream, each under
    // the memory-API lock, since bulk data may be stored meanwhile
    // (CSynthMemoryFiles.cpp).
    // failure, when given, receives why a load failed.
    bool loadFile(const QString& path, QString* failure = nullptr);
    int saveFile(const QString& path);
    // The image, the tag, the kind of the edit buffer's contents and the
    // edit buffer.
    int saveViaStream(QDataStream& stream);
    int loadViaStream(QDataStream& stream);
    bool loadIStream(IStream* stream);
    // A document opened for import, or null and, when given, why in failure;
    // the caller owns it.
    CLibraryFile* GetVoiceImportLibrary(const QString& path, QString* failure = nullptr);

    // What the memory interface's association sets.
    void SetMidiCh(int channel);
    CPrmCtrl* GetMainPrmCtrl() const { return m_mainHub.get(); }
    CPrmCtrl* GetLibraryPrmCtrl() const { return m_libraryHub; }
    CVoiceBanks& GetVoiceBanks() { return m_voiceBanks; }
    // The kind of what the edit buffer holds: that of its category when it
    // came from one, the kind of the last edit-buffer dump otherwise; -1
    // without a model.
    int EditBufferKind() const;
    int GetOpenWindowVoiceType() const { return m_openWindowVoiceType; }
    void SetOpenWindowVoiceType(int type) { m_openWindowVoiceType = type; }
    // The compare flag: while 1 every parameter reads as not editable.
    int GetCompareFlag() const { return m_widgetsHidden; }
    void SetCompareFlag(int on) { m_widgetsHidden = on; }

private:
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
    bool BoardDisplayString(int param, QString& text, int value);
    bool DrumKeyVoiceString(int value, QString& text);
    bool DrumWaveHidesEQ(int element, int param);
    // Edit buffer, links and part status after a whole library arrived.
    void AfterLibraryLoad(CPrmCtrl& hub);
    // The edit buffer a project stream carries, checked before it is applied.
    struct EditBufferRecord {
        int kind = -1;
        int category = -1; // where a buffer of another size than the current one goes
        QByteArray bytes;
        bool usable = false; // false when the stream had none, or one no voice type holds
    };
    bool ReadEditBufferRecord(QDataStream& stream, CPrmCtrl& hub, EditBufferRecord& out);
    static bool SkipEditBuffer(QDataStream& stream, quint32 length, EditBufferRecord& out);
    static bool CutShort();
    void ApplyEditBufferRecord(CPrmCtrl& hub, const EditBufferRecord& record);
    bool IsKnownKind(CPrmCtrl& hub, int kind) const;
    int CategoryForEditBuffer(CPrmCtrl& hub, int kind, quint32 length) const;
    int EditBufferKind(CPrmCtrl& hub) const;

    // Banks and voices: the part's bank select bytes; false without a model.
    bool PartBank(int part, int& msb, int& lsb);
    int VoiceCount(int category) const;
    // Bulk: the engine of the main or of the library slot; null without a model.
    CBulk* Bulk() const;
    CBulk* LibraryBulk() const;
    using Connections = QList<QMetaObject::Connection>;
    static Connections ConnectReceive(CBulk& bulk, QObject* receiver);
    static Connections ConnectSend(CBulk& bulk, QObject* receiver);
    using Connect = Connections (*)(CBulk&, QObject*);
    static int StartTransfer(CBulk& bulk, QObject* receiver, Connect connect, const std::function<int()>& start);
    bool StageMulti(CBulk& bulk);
    // A refused start keeps no connection it made.
    static int Started(int answer, const Connections& made);

    int m_openWindowVoiceType = -1;
    std::unique_ptr<CPrmCtrl> m_mainHub;
    CPrmCtrl* m_libraryHub = nullptr;
    CVoiceBanks m_voiceBanks;
    int m_widgetsHidden = 0;
    IMemAPI* m_memApi = nullptr;
    QString m_descriptionFolder;
};
