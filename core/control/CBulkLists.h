#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CIniFileJob;
class CMidiFormat;

// A message that opens or closes a voice's data set, or a multiple bulk.
struct HEADERCTR {
    unsigned char numberPos = 0;
    unsigned char category = 0;
    QByteArray match;
    QByteArray rangeLow;
    QByteArray rangeHigh;
    short type = 0;
};

// One address range to request.
struct BULKREQ_ITEM {
    QByteArray base;
    QByteArray first;
    QByteArray last;
    short type = 0;
    // The data set of the range comes framed by a header and a footer.
    bool header = false;
};

// A receivable category.
struct BULKREQ {
    QString name;
    short itemCount = 0;
    std::vector<BULKREQ_ITEM> items;
};

// A sendable category: indices into the bulk-out item list. An index is
// kept whole, so a list of more than 256 items is reached entirely.
struct BULKOUT {
    QString name;
    short itemCount = 0;
    std::vector<int> items;
};

// One block address or block address range.
struct BULKADRSINFO {
    QByteArray base;
    QByteArray first;
    QByteArray last;
    short type = 0;
};

// One sendable unit: a voice layout with its header and footer.
struct BULKOUTITEM {
    short libCategory = 0;
    short blkSize = 0;
    short adrsCount = 0;
    // The header and footer messages are sent around the blocks.
    bool sendControl = true;
    QByteArray headerMatch;
    QByteArray headerRangeLow;
    QByteArray headerRangeHigh;
    short headerType = 0;
    QByteArray footerMatch;
    QByteArray footerRangeLow;
    QByteArray footerRangeHigh;
    short footerType = 0;
    std::vector<BULKADRSINFO> adrs;
    short prmChngCount = 0;
    std::vector<BULKADRSINFO> prmChng;
};

// One parameter change that selects the edit buffer.
struct EDITBUFFSEL_DATA {
    short assignRule = -1;
    short type = 0;
    QByteArray address;
    unsigned char dataLen = 0;
    QByteArray data;
};

// One edit-buffer select list.
struct EDITBUFFSEL {
    int waitTime = 0;
    std::vector<EDITBUFFSEL_DATA> items;
};

// Values the description holds that no behaviour depends on; read so that a
// description holding them stays valid.
struct BULKHELD {
    int reqTimeOut = 0;
    int reqWaitTime = 0;
    int multipleBulkWaitTime = 0;
    QString presetFile;
    int explanationNo = 0;
    int presetTimeOut = 0;
    int presetWaitTime = 0;
};

// The voices of one bank that a transfer moved: those a receive stored of
// the voices the bank has, or those a send put out of the voices it was to
// send.
struct BankVoices {
    int category = -1;
    int voices = 0;
    int total = 0;
};

// What the bulk engine requests from the device and what it sends, read
// from the main description once and read-only afterwards.
class CONSOLE_EXPORT CBulkLists {
public:
    // The message templates give every row's address length.
    int MakeList(const QString& path, const CMidiFormat* formats);

    int GetBulkReqCategorySize() const;
    QString GetBulkReqCategoryName(int row) const;
    int GetBulkOutCategorySize() const;
    QString GetBulkOutCategoryName(int row) const;
    // Null for a category or position outside the lists.
    const BULKOUTITEM* GetBulkOutItemInfo(short category, short position) const;
    short GetBulkOutItemNum(short category) const;
    const BULKOUTITEM* GetBulkOutEditBuffItemInfo(short index) const;
    bool IsBulkStrageHeader(int category) const;
    bool IsBulkStrageFooter(int category) const;
    HEADERCTR GetBulkStrageHeaderInfo(int category) const;
    HEADERCTR GetBulkStrageFooterInfo(int category) const;
    int NewBULKADRSINFO(std::vector<BULKADRSINFO>& out, short count) const;

    const std::vector<HEADERCTR>& GetHeaderList() const;
    const std::vector<HEADERCTR>& GetFooterList() const;
    const std::vector<BULKREQ>& GetBulkReqList() const;
    const std::vector<BULKREQ>& GetPresetBulkReqList() const;
    const std::vector<EDITBUFFSEL>& GetEditBuffSelList() const;
    int GetEditBuffSelMode() const;
    bool IsPresetMode() const;
    const BULKHELD& GetHeldValues() const;

    // Requests a row makes: per item, the product of its stepped byte ranges.
    static int TotalOf(const BULKREQ& req);
    int GetBulkReqTotalNum(short row) const;
    int GetPresetVoiceBulkReqTotalNum(short row) const;
    // The voice category that holds the multi setup; -1 when the lists name none.
    int GetMultiCategory() const;
    // The first header (footer) row the address matches gives the category
    // and the voice number.
    bool HeaderCtrl(const unsigned char* address, int len, int& category, int& number) const;
    bool FooterCtrl(const unsigned char* address, int len, int& category, int& number) const;

private:
    static bool MatchRow(const std::vector<HEADERCTR>& list, const unsigned char* address, int len, int& category,
                         int& number);

    void DeleteList();
    int ReadHeaderList(const char* section, std::vector<HEADERCTR>& list);
    int ReadBulkReqList();
    int ReadBulkOutList();
    int ReadBulkOutItemList();
    int ReadBulkOutCurrentList();
    int ReadEditBuffSelList();
    int ReadMultipleBulkList();
    int ReadPresetBulkReqList();

    int ReadReqList(CIniFileJob& job, const char* section, int& timeOut, int& waitTime, std::vector<BULKREQ>& list);
    int ReadOutItem(CIniFileJob& job, const QByteArray& section, bool withCategory, BULKOUTITEM& item);
    int ReadFrame(CIniFileJob& job, const char* key, short& type, QByteArray& match, QByteArray& rangeLow,
                  QByteArray& rangeHigh);
    int ReadEditBuffSelRow(CIniFileJob& job, const char* name, EDITBUFFSEL_DATA& data);
    int ReadAdrsRows(CIniFileJob& job, int count, int occurrence, std::vector<BULKADRSINFO>& rows);
    int ReadHeaderRow(CIniFileJob& job, const char* key, bool withCategory, HEADERCTR& row);
    int ReadAddress(CIniFileJob& job, int type, QByteArray& address);
    int ReadAddressRange(CIniFileJob& job, int type, QByteArray& base, QByteArray& first, QByteArray& last);
    int CheckBulkOutIndices();
    int CheckCategoryTemplates();

    const CMidiFormat* m_formats = nullptr;
    QString m_path;

    std::vector<HEADERCTR> m_headers;
    std::vector<HEADERCTR> m_footers;
    std::vector<BULKREQ> m_reqs;
    std::vector<BULKOUT> m_outs;
    std::vector<BULKOUTITEM> m_outItems;
    std::vector<BULKOUTITEM> m_currentItems;
    std::vector<EDITBUFFSEL> m_editBuffSels;
    std::vector<HEADERCTR> m_multiHeaders;
    std::vector<HEADERCTR> m_multiFooters;
    std::vector<BULKREQ> m_presetReqs;

    BULKHELD m_held;
    int m_editBuffSelMode = 0;
    bool m_presetMode = false;
};
