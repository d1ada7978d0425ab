#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

class CIniFileJob;
class CMidiFormat;
class CPrmCtrl;

// A bank the device offers: its voice category and the copy list its voices
// take along into a part.
struct BANK_INFO {
    unsigned char msb = 0;
    unsigned char lsb = 0;
    int category = 0;
    QString name;
};

// One parameter address with its message type.
struct PRM_ADDRESS {
    int type = 0;
    QByteArray address;
};

// A copy list: parallel source and destination addresses of part 0, and the
// step from one part to the next on each side.
struct COPY_PRM_DATA {
    QString name;
    QByteArray srcStep;
    QByteArray dstStep;
    std::vector<PRM_ADDRESS> src;
    std::vector<PRM_ADDRESS> dst;
};

// Where each part's bank select and voice number (the trigger) lie, which
// category each bank belongs to, and what a bank's voice copies into a part.
class CONSOLE_EXPORT CCopyPrmInfo {
public:
    CCopyPrmInfo();
    virtual ~CCopyPrmInfo();

    void InitSet(CMidiFormat* formats, CPrmCtrl* ctrl);
    // 1 when the description opened; a section it cannot read leaves no trigger.
    int MakeList(const QString& path);
    void ReadParamList(const QString& path, const QString& section);
    // Adds step to a big-endian address byte by byte with an 8-bit carry; a
    // carry out of the first byte is dropped.
    static void AddAddress(int length, QByteArray& address, const QByteArray& step);
    // Empties the part addresses and the copy lists; the bank list stays.
    void DeleteList();

    // The part whose trigger lies at address, or -1.
    int CheckTriggerAddres(short type, const unsigned char* address, int length) const;
    // Part k's bank select address; null beyond the parts.
    QByteArray GetBankMSB(int k) const;
    QByteArray GetBankLSB(int k) const;
    int GetCategoryNo(unsigned char msb, unsigned char lsb) const;
    int GetCopyParamInfoIndex(unsigned char msb, unsigned char lsb) const;
    // Appends the address pairs of copy list for part; 0 for a list out of range.
    int GetPrmCopyAddress(int list, int part, int length, std::vector<PRM_ADDRESS>& src,
                          std::vector<PRM_ADDRESS>& dst) const;

    int GetTriggerType() const;
    const std::vector<QByteArray>& GetTriggerList() const;
    const std::vector<BANK_INFO>& GetBankList() const;
    int GetCopyListCount() const;

private:
    void SetAddress(int length, const char* hex, int count, std::vector<QByteArray>& list, const QByteArray& step);
    int ReadPartAddresses(CIniFileJob& job, int length, int count, const QByteArray& step);
    int ReadBanks(CIniFileJob& job, QList<QString>& names);
    int ReadCopyList(CIniFileJob& job, const QString& name, int length);

    CMidiFormat* m_formats = nullptr;
    CPrmCtrl* m_ctrl = nullptr;
    QString m_path;
    int m_triggerType = 0;
    std::vector<QByteArray> m_bankMSB;
    std::vector<QByteArray> m_bankLSB;
    std::vector<QByteArray> m_triggers;
    std::vector<BANK_INFO> m_banks;
    std::vector<COPY_PRM_DATA> m_copyLists;
};
