#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CIniFileJob;

// One header item of a library template.
struct LIBHDRDATA {
    int textFlag = 0;
    short adrLen = 0;
    short type = 0;
    QByteArray address;
    QByteArray address2;
    short valueSize = 0;
    short dispStyle = 0;
    QString name;
};

using LIBHDRINFO = QList<LIBHDRDATA>;

// The library header templates of [LibHdrTplList]: which items a voice of a
// library category shows and where their bytes lie.
class CONSOLE_EXPORT CHdr {
public:
    CHdr();
    virtual ~CHdr();

    int MakeList(const QString& path);
    int GetHdrNum(int tpl) const;
    LIBHDRDATA GetHdrData(int tpl, int item) const;
    void DeleteList();

private:
    int ReadTemplates(CIniFileJob& job);

    QString m_path;
    QList<LIBHDRINFO> m_templates;
};
