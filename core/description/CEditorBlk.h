#pragma once

#include "core/console_global.h"
#include "core/description/CParamArena.h"
#include "core/description/CStrArray.h"
#include "core/description/CinitLink.h"
#include "core/description/IEditorBlkHub.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CIniFileJob;
class CMidiFormat;
class CPlugInBoardBlk;

// One address range of a block. Address strings have the length of the
// block's message type.
struct BLKADRINFO {
    QByteArray start;
    QByteArray end;
    QByteArray repeatFrom;
    QByteArray repeatTo;
    unsigned char step = 0;
};

// One parameter of a block. min and max hold size bytes per repeat (one set
// for all repeats when oneMinMax, as board parameters keep them); they lie in
// their block's arena, so copies of the record write through to them.
// Its small fields lie together: a description holds thousands of these.
struct BLKPRM {
    QByteArray address;
    CStrArray names;
    QList<short> asgnStyles;
    QList<short> dispStyles;
    unsigned char* min = nullptr;
    unsigned char* max = nullptr;
    short offset = 0;
    short link = -1;
    unsigned char range = 0;
    unsigned char size = 0;
    bool oneMinMax = false;
};

// One block of the edit buffer. The byte areas are owned by the list that
// holds the block; copies of the record share them.
struct BLK {
    int memSize = 0;
    short type = 0;
    short sendType = 0;
    short rowCount = 0;
    QList<BLKADRINFO> ranges;
    unsigned char rangeCount = 0;
    QByteArray name;
    unsigned char* defData = nullptr;
    unsigned char* curData = nullptr;
    unsigned char* refData = nullptr;
    QList<BLKPRM> params;
    // Holds the parameters' minimum and maximum bytes; copies of the block share it.
    std::shared_ptr<CParamArena> paramBytes;
    // The first parameter at each base address: a link reset resolves
    // thousands of addresses per voice load.
    QHash<QByteArray, int> paramAt;
    unsigned char* paramDirty = nullptr;
    int paramCount = 0;
    unsigned char* blkDirty = nullptr;
};

// The description of one parameter at one repeat.
struct PRMINFO {
    unsigned char size = 0;
    short link = -1;
    short asgnStyle = 0;
    short dispStyle = 0;
    QString name;
    unsigned char* min = nullptr;
    unsigned char* max = nullptr;
};

struct PARTASSIGN_DATA {
    short rule = -1;
    short type = 0;
    QByteArray address;
    unsigned char length = 0;
    QByteArray data;
};

struct ASSIGN_RULE_INFO {
    int position = 0;
    int selector = 0;
};

struct ASSIGN_RULE_DATA {
    QString name;
    QList<ASSIGN_RULE_INFO> rows;
};

// Sends one parameter change (type, address, data, length, assign rule) to
// the device port. The hub plugs in its output; the block list only decides
// what goes out.
using ParamChangeSender =
    std::function<void(short type, const unsigned char* address, const unsigned char* data, short length, short rule)>;

// Arguments of SetData: non-zero asks for the link step and for the
// parameter change message.
using LINKFLAG = int;
using MIDIFLAG = int;

// What storing one value asks to be sent: the block's parameter change,
// unless solo or mute hold a part volume back, and the report to the control
// surface. The block list decides; its owner sends.
struct ParamSend {
    short type = 0;
    short length = 0;
    // The parameter's link number, for the link step.
    short link = -1;
    bool send = false;
    bool report = false;
    _RCPARAM_INFO change;
};

// The editor's model of the device's edit buffer and the device-wide
// settings of the main description's general sections.
class CONSOLE_EXPORT CEditorBlk {
public:
    CEditorBlk();
    virtual ~CEditorBlk();

    void InitSet(IEditorBlkHub* hub, CMidiFormat* formats);
    // Without a sender nothing is sent.
    void SetParamChangeSender(ParamChangeSender sender);
    void SetPlugInBoardBlk(CPlugInBoardBlk* boards);
    CPlugInBoardBlk* GetPlugInBoardBlk() const { return m_boards; }
    CMidiFormat* GetMidiFormat() const { return m_formats; }
    int MakeList(const QString& path);
    void DeleteList();

    int GetBlkCount() const;
    unsigned char GetVoiceNameTerminator() const;
    const ASSIGN_RULE_DATA* GetAssignRuleData(int n) const;
    bool IsDisableCmd(unsigned int key) const;
    void SetGmemRepeat(const char* hex, unsigned char* p, int n, int step, int count);
    int GetRepeatCount(const QByteArray& from, const QByteArray& to, int length) const;
    int GetRepeatCount(const unsigned char* address, const BLKADRINFO& range, int length) const;
    int GetRepeatCount(const unsigned char* address, const unsigned char* start, const unsigned char* repeatTo,
                       const unsigned char* repeatFrom, int length) const;

    // Reads one block section into blk; the board reader shares it.
    int ReadBlock(CIniFileJob& job, const char* section, BLK& blk, CStrArray* names, bool oneMinMax);
    // Frees the byte areas of one block record.
    static void FreeBlk(BLK& blk);

    // Look-ups by message type and device address.
    int GetBassAdrs(const unsigned char* address, BLK blk, unsigned char* base);
    int GetBlk(short type, const unsigned char* address, BLK& blk);
    int GetBlk(short type, const unsigned char* address, BLK& blk, int& index);
    int GetBlk(short type, const unsigned char* address, unsigned char* base, BLK& blk);
    int GetBlk(BLK blk, BLK& out);
    int GetBlkPrm(short type, const unsigned char* address, BLK& blk, BLKPRM& prm);
    int GetBlkPrmAndOffset(short type, const unsigned char* address, BLK& blk, BLKPRM& prm, int& index);
    // Where the main description keeps the addressed value: the block's
    // index in the list and the value's byte position in its data areas.
    bool GetParamPosition(short type, const unsigned char* address, int& block, int& position);
    bool IsParam(short type, const unsigned char* address);
    int SetBlkPrm(short type, const unsigned char* address, BLKPRM prm);

    // Reading values and descriptions.
    int GetData(short type, const unsigned char* address, unsigned char*& pointer, unsigned char& size);
    int GetData(short type, const unsigned char* address, unsigned char* out);
    int GetData(short type, const unsigned char* address, int r, unsigned char*& pointer, unsigned char& size);
    int GetData(short type, int r, const unsigned char* address, unsigned char* out);
    int GetData(short type, const unsigned char* address, unsigned char* out, int shift);
    int GetDataRef(short type, const unsigned char* address, unsigned char* out);
    int GetDef(short type, const unsigned char* address, unsigned char*& pointer, unsigned char& size);
    int GetPrmInfo(short type, const unsigned char* address, PRMINFO& info);

    // Whole blocks and enumeration.
    int SetBlkData(short type, const unsigned char* address, const unsigned char* data);
    int GetAddress(short type, const unsigned char* address, int n, unsigned char*& out);
    int GetParamAddress(unsigned int i, int n, unsigned char* out);

    const QList<BLK>& Blocks() const { return m_blocks; }
    const CinitLink& GetInitLink() const { return m_links; }

    // Links: a link source's value redefines its targets.
    static QByteArray TargetAddress(const INITADRS_DATA& target, const unsigned char* source, int sourceLength);
    // The addresses of a link source of the range that a link reset visits.
    static std::vector<QByteArray> LinkSourceAddresses(QByteArray address, const BLKADRINFO& range);
    int Setlink(short type, const unsigned char* address, const unsigned char* value, unsigned char size, short link,
                unsigned char dirty);
    int SetInitData(short type, const unsigned char* address, const INITDATAITEM& item, bool send);
    int ResetLink(short type, const unsigned char* address, const unsigned char* value, unsigned char size, short link);
    void ResetLink();
    int SetParamDirtyFlag(short type, const unsigned char* address, unsigned char flag);

    // Storing a value: into the current data, to the device unless solo or
    // mute hold a part volume back, then the value's link.
    int SetData(short type, const unsigned char* address, const unsigned char* value, bool& linked, LINKFLAG link,
                MIDIFLAG midi, bool remote, unsigned char dirty);
    // The same store, with what is to be sent answered, not sent, so the
    // hub hands it to its output; the link step is the caller's, after the
    // send, as messages leave in the order SetData sends them.
    int Store(short type, const unsigned char* address, const unsigned char* value, MIDIFLAG midi, bool remote,
              ParamSend& answer);
    // Whether the stored value's link was applied.
    bool ApplyLink(short type, const unsigned char* address, const unsigned char* value, const ParamSend& stored,
                   LINKFLAG link, unsigned char dirty);
    // SetData with the message handed to send (type, address, value, length)
    // and the surface's report to report, so a hub sends through its own
    // output; the message leaves before the link step sends its targets'.
    template <class Send, class Report>
    int StoreAndSend(short type, const unsigned char* address, const unsigned char* value, bool& linked, LINKFLAG link,
                     MIDIFLAG midi, bool remote, unsigned char dirty, Send&& send, Report&& report)
    {
        linked = false;
        ParamSend answer;
        if (!Store(type, address, value, midi, remote, answer))
            return 0;
        if (answer.send)
            send(answer.type, address, value, answer.length);
        if (answer.report)
            report(&answer.change);
        linked = ApplyLink(type, address, value, answer, link, dirty);
        return 1;
    }
    bool CheckSoloMuteStatus(int type, const unsigned char* address, int length);
    int SetSoloStatus(int part, bool on);
    int SetMuteStatus(int part, bool on);
    bool IsSoloStatus(int part) const;
    bool IsMuteStatus(int part) const;
    bool IsSoloMode() const;
    bool IsMuteMode() const;
    int GetVolumeNum() const;
    // The part's volume address, owned by the block list; null beyond the parts.
    const unsigned char* GetVolumeAddress(int part, int& type) const;
    void SendVolumeParam(int part, bool silence);
    void SendPartAssignPrmChng();

    // General settings of [common_info] and [save_info].
    struct ComInfo {
        bool editMode = false;
        bool voiceMode = false;
        bool partMode = false;
        bool libMode = false;
        int libModeNumber = 0;
        int initialEdit[2] = {-1, -1};
        bool storeMode = false;
        QString initFile;
        bool customMode = false;
        int saveMode = 0;
    };
    const ComInfo& GetComInfo() const { return m_comInfo; }

    struct VoiceModeInfo {
        QByteArray message;
        int dataPos = 0;
        unsigned char modeOn = 0;
        unsigned char modeOff = 0;
    };
    const VoiceModeInfo& GetVoiceModeInfo() const { return m_voiceMode; }

    struct PartModeInfo {
        unsigned char partMax = 0;
        unsigned char boardMax = 0;
        bool automaticMidiCh = false;
        int dataPos = 0;
        int dataStatus = 0;
        int waitTime = 0;
        QList<PARTASSIGN_DATA> assigns;
    };
    const PartModeInfo& GetPartModeInfo() const { return m_partMode; }

    struct SoloMuteInfo {
        bool soloMode = false;
        bool muteMode = false;
        short volumeType = 0;
        QList<QByteArray> volumeAddresses;
        QByteArray soloStatus;
        QByteArray muteStatus;
    };
    SoloMuteInfo& GetSoloMuteInfo() { return m_soloMute; }

    QByteArray GetInvalidChars() const { return m_invalidChars; }
    QByteArray GetInvalidHeadChars() const { return m_invalidHeadChars; }
    const CStrArray* GetNameList(int block) const;

private:
    // The description reader fills the lists and settings below.
    friend class CEditorBlkReader;

    // A parameter resolved from a message type and address: the stored
    // records (main or, under the board overlay, board block) and the byte
    // position of the addressed repeat.
    struct Resolved {
        BLK* blk = nullptr;
        int blkIndex = 0;
        // Read-only: a reader leaves the list shared with the copies callers
        // hold; a writer goes through WritablePrm.
        const BLKPRM* prm = nullptr;
        int prmIndex = 0;
        int repeat = 0;
        int position = 0;
    };
    BLK* FindBlk(short type, const unsigned char* address, int* index, unsigned char* base);
    // Enters a block just appended to the list into the range index.
    void IndexBlk(int index);
    BLK* Overlay(BLK* blk) const;
    bool Resolve(short type, const unsigned char* address, Resolved& out);
    static BLKPRM& WritablePrm(const Resolved& res);
    bool ResolveRepeat(short type, const unsigned char* address, const int* repeat, Resolved& out, bool overlay = true);
    // The addressed value in one of the block's data areas (repeat null: the
    // address's own): a pointer to it, or a copy answering its size.
    int PointTo(unsigned char* BLK::*area, short type, const unsigned char* address, const int* repeat,
                unsigned char*& pointer, unsigned char& size);
    int CopyOut(unsigned char* BLK::*area, short type, const unsigned char* address, const int* repeat,
                unsigned char* out);
    int RepeatCountOf(const BLK& blk, const BLKPRM& prm) const;
    // The number of repeats between from and to, -1 when a byte runs backwards;
    // stops counting once past what an int holds.
    static qint64 RepeatCount(const QByteArray& from, const QByteArray& to, int length);

    // One target of a link source's value, with its address and new definition.
    struct LinkTarget {
        short type = 0;
        QByteArray address;
        INITDATAITEM item;
    };
    bool LinkTargetsOf(short type, const unsigned char* address, const unsigned char* value, unsigned char size,
                       short link, QList<LinkTarget>& targets, bool& send);
    // Finds the target and gives it the item's definition; false when the
    // address names no parameter or the item does not fit it.
    bool Redefine(short type, const unsigned char* address, const INITDATAITEM& item, Resolved& res);
    void ResetLinksOf(short type, const QByteArray& address, const BLKADRINFO& range);
    void ResetLinkAt(short type, const QByteArray& address);
    void SendParamChange(short type, const unsigned char* address, const unsigned char* data, short length,
                         short rule = -1) const;
    static _RCPARAM_INFO RemoteChange(short type, const unsigned char* address, const unsigned char* value, int size);
    // One status byte of a part; mode is whether the description enables it.
    static int SetStatus(QByteArray& status, bool mode, int part, bool on);
    static bool IsStatus(const QByteArray& status, bool mode, int part);

    IEditorBlkHub* m_hub = nullptr;
    CMidiFormat* m_formats = nullptr;
    CPlugInBoardBlk* m_boards = nullptr;
    QString m_path;
    ComInfo m_comInfo;
    VoiceModeInfo m_voiceMode;
    unsigned char m_terminator = 0x20;
    QByteArray m_invalidChars;
    QByteArray m_invalidHeadChars;
    PartModeInfo m_partMode;
    QList<unsigned int> m_disabledCmds;
    QList<ASSIGN_RULE_DATA> m_assignRules;
    QList<BLK> m_blocks;
    // Every look-up by address goes through FindBlk: the ranges that may
    // hold an address, by message type and the address's first two bytes,
    // in block and range order, so the first match is the one a search of
    // the whole list finds.
    struct RangeRef {
        int blk = 0;
        int range = 0;
    };
    static quint32 RangeKey(short type, unsigned char first, unsigned char second);
    QHash<quint32, std::vector<RangeRef>> m_rangeIndex;
    QList<CStrArray> m_nameLists;
    SoloMuteInfo m_soloMute;
    CinitLink m_links;
    ParamChangeSender m_sender;
};
