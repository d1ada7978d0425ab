#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class CEditorBlk;
class CIniFileJob;
class CMidiFormat;

// The entry of one link number: which target table and which value map.
struct INITLINK {
    short targets = 0;
    short map = 0;
};

// One target of a link. Its address is base | (link source address & mask),
// so a source in one element or part redefines the targets of that element.
struct INITADRS_DATA {
    short type = 0;
    QByteArray base;
    QByteArray mask;
};

using INITADRS = QList<INITADRS_DATA>;

// The new definition of one target. An initial value starting with FF keeps
// the target's current value.
struct INITDATAITEM {
    unsigned char size = 0;
    short asgnStyle = 0;
    short dispStyle = 0;
    QString name;
    QByteArray min;
    QByteArray max;
    QByteArray init;

    bool KeepsValue() const { return init.isEmpty() || static_cast<unsigned char>(init.at(0)) == 0xFF; }
};

// One data table; item i belongs to target i of the link's target table.
struct INITDATA {
    int send = 0;
    QList<INITDATAITEM> items;
};

// The link tables of the main description: for a link source's new value,
// the targets it redefines and their new definitions.
class CONSOLE_EXPORT CinitLink {
public:
    CinitLink();
    virtual ~CinitLink();

    int MakeList(const QString& path, CMidiFormat* formats);
    int MakeLinkList(const QString& path);
    int MakeInitAdrsList(const QString& path);
    int MakeInitDataList(const QString& path);
    int MakeInitDataMapList(const QString& path);

    bool GetLink(CEditorBlk* blocks, short type, const unsigned char* address, const unsigned char* value,
                 unsigned char size, short link, INITADRS& targets, INITDATA& data) const;
    bool GetInitAdrs(int n, INITADRS& targets) const;
    bool GetInitData(short n, INITDATA& data) const;
    bool GetInitDataLinkNum(const unsigned char* bytes, unsigned char count, int map, short& index) const;

    // The target table of a link and the data tables its value map can
    // select, each once; for checking the tables against the block list.
    bool GetLinkTargets(short link, INITADRS& targets) const;
    QList<short> GetLinkDataTables(short link) const;
    // The section a data table was read from, to name it in logs.
    QByteArray GetInitDataName(short n) const;

    void DeleteLinkList();
    void DeleteInitAdrsList();
    void DeleteInitDataList();
    void DeleteInitDataMapList();

private:
    int ReadLinks(CIniFileJob& job);
    int ReadTargets(CIniFileJob& job);
    int ReadTargetTable(CIniFileJob& job, const QByteArray& section);
    int ReadDataTables(CIniFileJob& job);
    int ReadDataTable(CIniFileJob& job, const QByteArray& section);
    // Reads the rows of one item starting at row; answers the rows it used,
    // 0 when its first row is missing.
    static int ReadDataItem(CIniFileJob& job, int row, INITDATAITEM& item);
    // The second key is one byte longer than any value's byte count.
    bool FindKey(const unsigned char* bytes, int count, int map, short& index) const;
    int ReadMaps(CIniFileJob& job);
    int ReadMap(CIniFileJob& job, const QByteArray& section);

    QString m_path;
    CMidiFormat* m_formats = nullptr;
    QList<INITLINK> m_links;
    QList<INITADRS> m_targets;
    QList<INITDATA> m_data;
    QList<QByteArray> m_dataNames;
    QList<QMap<QString, short>> m_maps;
};
