#pragma once

#include "core/console_global.h"
#include "core/description/CDispTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CEditorBlk;
class CIniFileJob;
class CPlugInBoardBlk;

// One text table: hex key of the value bytes to display text. name is null
// for a table built empty.
struct DSOBJ {
    QByteArray name;
    unsigned char szPrm = 0;
    CDispTable table;
};

// Turns a parameter's value bytes into the text the windows show: built-in
// formulas below 100, the main description's tables from 100, the selected
// board's tables from 500.
class CONSOLE_EXPORT CDispStyle {
public:
    CDispStyle();
    virtual ~CDispStyle();

    int MakeList(const QString& path, CPlugInBoardBlk* boards);
    bool GetDispStyle(short style, const unsigned char* data, unsigned char len, QString& text,
                      CEditorBlk* block) const;
    bool DispStyleSys(short style, const unsigned char* data, unsigned char len, QString& text) const;
    bool DispStyleUser(short style, const unsigned char* data, unsigned char len, QString& text,
                       CEditorBlk* block) const;
    static unsigned int BYTEToDWORD(const unsigned char* data, unsigned char len);
    void DeleteList();
    const QList<DSOBJ>& GetList() const { return m_list; }

    // Reads a [DispStyleList] with its style sections. A board file's list
    // keeps the first text of a key, copies every name and completes no
    // section from the boards.
    static int ReadList(CIniFileJob& job, QList<DSOBJ>& list, const CPlugInBoardBlk* boards, bool boardFile);

private:
    QList<DSOBJ> m_list;
};
