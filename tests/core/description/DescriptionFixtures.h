#pragma once

#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

// Fixture files of the description readers and one-off descriptions written
// to the temporary folder. Every written file gets a path of its own, because
// the parse cache keeps each path for the life of the process; all of them
// lie in one folder that goes when the tests end.
inline QString fixture(const QString& name)
{
    return QStringLiteral(VORN_TEST_SOURCE_DIR "/core/description/fixtures/") + name;
}

// The lines of a description file, without their CRLF ends.
inline QStringList descriptionLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

inline QString writeDescription(const QStringList& lines)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("%1.tpm").arg(QUuid::createUuid().toString(QUuid::Id128)));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return path;
}

inline QByteArray bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

inline const unsigned char* adr(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// The one message type of the written descriptions: type 0 with 3-byte addresses.
inline QStringList oneTemplate()
{
    return {"[midi_format]",
            "size=2",
            "0=0,0,0,0",
            "1=1,1,1,1",
            "[midi_format_list]",
            "size=2",
            "0=Param",
            "1=Zero",
            "[Param]",
            "midi_type=0",
            "midi_format=1,F0",
            "device_num_pos=0",
            "byte_count_pos=-1",
            "adrs_pos=0",
            "checksum=-1,0",
            "header=0",
            "adrsLen=3",
            "modify_flag=0",
            "[Zero]",
            "midi_type=0",
            "midi_format=1,F0",
            "device_num_pos=0",
            "byte_count_pos=-1",
            "adrs_pos=0",
            "checksum=-1,0",
            "header=0",
            "adrsLen=0",
            "modify_flag=0"};
}

// The four link sections, empty, which every main description needs.
inline QStringList noLinks()
{
    return {
        "[InitLinkList]", "size=0", "[Init adrs]", "size=0", "[Init data]", "size=0", "[InitDataMapList]", "size=0"};
}

// The main description of fixtures/boards with its plug-in boards, read in
// the hub's order; the boards are the block list's board table.
struct BoardModel {
    bool read()
    {
        const QString main = fixture("boards/TALVO-VORN.tpm");
        blocks.InitSet(nullptr, &formats);
        if (!formats.MakeList(main) || !blocks.MakeList(main) || !boards.MakeList(fixture("boards/"), &blocks))
            return false;
        blocks.SetPlugInBoardBlk(&boards);
        return true;
    }

    CMidiFormat formats;
    CEditorBlk blocks;
    CPlugInBoardBlk boards;
};
