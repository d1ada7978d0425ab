#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CIniFileJob;
class CMidiFormat;

// One block of a voice layout: its message type and device address.
struct LIBVCEDATA_ADRS {
    QByteArray address;
    short type = 0;
};

// The voice layouts of [bank_block_adrs_list]: per layout, the blocks that
// make up one voice, in the order they follow one another in its data.
class CONSOLE_EXPORT CBlkAdrs {
public:
    CBlkAdrs();
    virtual ~CBlkAdrs();

    void InitSet(CMidiFormat* formats);
    int MakeList(const QString& path);
    int GetBlkAdrsSize(int layout) const;
    LIBVCEDATA_ADRS GetDizDataFileBlk(int layout, int i) const;
    unsigned int GetBankSize() const;
    void DeleteList();

private:
    int ReadLayouts(CIniFileJob& job);

    unsigned int m_bankSize = 0;
    QList<QList<LIBVCEDATA_ADRS>> m_layouts;
    QString m_path;
    CMidiFormat* m_formats = nullptr;
};
