#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CIniFileJob;

// One message type: the indices of its four templates.
struct MIDI_TYPE {
    unsigned char paramChange = 0;
    unsigned char paramRequest = 0;
    unsigned char bulkRequest = 0;
    unsigned char bulkDump = 0;
};

// One message template. Copies share the template bytes.
struct MIDI_FRMT {
    unsigned char kind = 0;
    QByteArray format;
    short formatLen = 0;
    short device_num_pos = 0;
    short byte_count_pos = 0;
    short adrs_pos = 0;
    short checksumStart = 0;
    unsigned char checksumEnd = 0;
    bool header = false;
    short adrsLen = 0;
    bool modify_flag = false;
    short data_pos = 0;
    short data_len_status = 0;
    short data_status = 0;
    short data_offset = 0;
};

// The message types and templates of the main device description.
class CONSOLE_EXPORT CMidiFormat {
public:
    CMidiFormat();
    virtual ~CMidiFormat();

    int MakeList(const QString& path);
    int GetMidiTypeSize() const;
    MIDI_TYPE GetMidiTypeInfo(int type) const;
    MIDI_FRMT GetMidiFrmtInfo(int index) const;
    // Length of every address of the type; 0 for a type or template the
    // description does not define.
    int GetAdrLen(int type) const;
    void DeleteList();

private:
    int ReadTypes(CIniFileJob& job);
    int ReadTemplates(CIniFileJob& job);
    int ReadTemplate(CIniFileJob& job, MIDI_FRMT& f);

    QString m_path;
    std::vector<MIDI_TYPE> m_types;
    std::vector<MIDI_FRMT> m_formats;
};
