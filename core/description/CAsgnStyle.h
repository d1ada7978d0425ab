#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CIniFileJob;
class CPlugInBoardBlk;

// One row of [AssignStyleList]: the range of file style 100 + i and its table.
struct AS_INFO {
    short min = 0;
    short max = 0;
    short table = 0;
};

// One table of allowed MIDI byte strings; row r starts at byte r × prmSize.
struct AS_DATA {
    short count = 0;
    unsigned char prmSize = 0;
    QByteArray rows;
    // The plug-in board types: the boards the editor has descriptions of.
    bool boards = false;
};

// Converts a parameter between the device's MIDI bytes and its value bytes
// (the value as one big-endian number in the parameter's byte size).
// Every conversion reads its input before it writes, so src and dst may be
// the same buffer, and touches no byte past len of either.
class CONSOLE_EXPORT CAsgnStyle {
public:
    CAsgnStyle();
    virtual ~CAsgnStyle();

    int MakeList(const QString& path, CPlugInBoardBlk* boards);
    int MakeAsgnList(const QString& path);
    int MakeAsgnDataList(const QString& path, CPlugInBoardBlk* boards);

    int MidiToData(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    int MidiToDataMin(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    int MidiToDataMax(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    int DataToMidi(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    // Whether the style's list is the plug-in board types.
    bool ListsBoards(short style) const;
    // Whether the style converts through a table of rows (the file styles,
    // 100 and up) rather than a fixed packing.
    static bool IsFileStyle(short style) { return style >= 100; }
    int MIDIToDataSys(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    int DataToMIDISys(short style, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    int MIDIToDataUser(int index, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    int DataToMIDIUser(int index, const unsigned char* src, unsigned char* dst, unsigned char len) const;
    // The bytes a built-in style needs whatever the parameter's size; 0 for
    // the styles that follow the size.
    static int SysStyleWidth(short style);
    static void IntToByte(unsigned int number, unsigned char* buffer, unsigned char len);
    static unsigned int ByteToUInt(const unsigned char* bytes, unsigned char len);
    void DeleteList();

    const QList<AS_INFO>& GetInfoList() const { return m_info; }
    const QList<AS_DATA>& GetDataList() const { return m_data; }

    // Readers shared with the board files, which read every row of every data
    // section and complete no section from the boards.
    static int ReadAsgnList(CIniFileJob& job, QList<AS_INFO>& list);
    static int ReadAsgnDataList(CIniFileJob& job, QList<AS_DATA>& list, const CPlugInBoardBlk* boards, bool boardFile);

private:
    const AS_DATA* TableOf(int index) const;
    int RangeLimit(short style, bool maximum, const unsigned char* src, unsigned char* dst, unsigned char len) const;

    QList<AS_INFO> m_info;
    QList<AS_DATA> m_data;
    QString m_path;
};
