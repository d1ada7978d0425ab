#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CIniFileJob;
class CMidiFormat;
class CPrmCtrl;

// Four addresses and a number, as the copy descriptions give them in a row.
struct COPY_ADRS_ROW {
    QByteArray address[4];
    int number = 0;
};

// One block address with its message type.
struct COPY_BLK {
    QByteArray address;
    short type = 0;
};

// The blocks copied for one trigger value.
struct COPY_TRIGGER {
    int value = 0;
    std::vector<COPY_BLK> blocks;
};

// One numbered voice memory copy description.
struct COPY_BLK_INFO {
    unsigned char emptyVoice[3] = {0, 0, 0};
    // "VoiceMSB", "VoiceLSB", "VoicePC", "Trigger".
    COPY_ADRS_ROW rows[4];
    std::vector<COPY_TRIGGER> triggers;
    int memoryMaxSize = 0;
    int memoryOffsetSize = 0;
    COPY_ADRS_ROW memoryCheckAddress;
    COPY_ADRS_ROW memoryAddress;
    COPY_BLK memoryBlock;
    int paramUpdate = 0;
};

// The run of voice memory copy descriptions. Only the memory offset is used:
// the library list subtracts it from a memory-size column.
class CONSOLE_EXPORT CCopyBlkInfo {
public:
    CCopyBlkInfo();
    virtual ~CCopyBlkInfo();

    void InitSet(CMidiFormat* formats, CPrmCtrl* ctrl);
    // Reads sections 0, 1, 2, … up to the first missing or unreadable one;
    // always 1.
    int MakeList(const QString& path);
    int ReadCopyBlkInfo(int n);
    void DeleteList();
    // 0 for a record without one and for a record that does not exist.
    int GetMemoryOffsetSize(int n) const;
    int GetCount() const;

private:
    COPY_ADRS_ROW ReadAdrsRow(CIniFileJob& job, const char* value, int length) const;
    int ReadTriggers(CIniFileJob& job, COPY_BLK_INFO& info, int& lastLength) const;
    int ReadMemory(CIniFileJob& job, COPY_BLK_INFO& info, int lastLength) const;

    CMidiFormat* m_formats = nullptr;
    CPrmCtrl* m_ctrl = nullptr;
    QString m_path;
    std::vector<COPY_BLK_INFO> m_list;
};
