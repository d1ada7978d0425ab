#pragma once

#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/IVoiceMemoryHub.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <cstring>

// Fixtures of the voice memory tests. Variants of a fixture are written to
// one temporary folder, each under a path of its own, because the parse
// cache keeps every path for the life of the process.
inline QString fixture(const QString& name)
{
    return QStringLiteral(VORN_TEST_SOURCE_DIR "/core/voicememory/fixtures/") + name;
}

inline QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// The fixture with each (from, to) text replaced once.
inline QString variant(const QString& name, const QList<QPair<QByteArray, QByteArray>>& edits)
{
    QFile source(fixture(name));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = source.readAll();
    for (const auto& edit : edits) {
        const qsizetype at = text.indexOf(edit.first);
        if (at >= 0)
            text.replace(at, edit.first.size(), edit.second);
    }
    const QString path = scratchFolder() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128) + ".tpm";
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(text);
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

// The bytes one repeat of the block at a hex address takes in a voice
// image; empty when the voice memory does not place it.
inline QByteArray blockBytes(CDizMem& voices, short category, short voice, const char* hex)
{
    const QByteArray address = bytes(hex);
    unsigned char* at = nullptr;
    short repeat = 0;
    unsigned char size = 0;
    if (!voices.GetAdrsPos(category, voice, adr(address), at, repeat, size) || repeat < 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(at), repeat);
}

// Fills one repeat of the block at a hex address in a voice image.
inline void fillBlock(CDizMem& voices, short category, short voice, const char* hex, char byte)
{
    const QByteArray address = bytes(hex);
    unsigned char* at = nullptr;
    short repeat = 0;
    unsigned char size = 0;
    if (voices.GetAdrsPos(category, voice, adr(address), at, repeat, size) && repeat > 0)
        std::memset(at, byte, size_t(repeat));
}

// The hub as the voice memory and the special functions see it: the edit
// buffer's origin, the board selections asked for, parameter bytes by
// address and the address changes reported.
class FakeVoiceMemoryHub : public IVoiceMemoryHub {
public:
    int GetEditBufferInfo(short& type, short& category, short& voice) override
    {
        type = 0;
        category = editCategory;
        voice = 0;
        return 0;
    }
    void SelectPlugInBoard(int board, bool check) override { selections.append(qMakePair(board, check)); }
    int GetData(short, unsigned char* address, unsigned char*& pointer, unsigned char& size) override
    {
        auto it = values.find(QByteArray(reinterpret_cast<const char*>(address), 3));
        if (it == values.end())
            return 0;
        pointer = reinterpret_cast<unsigned char*>(it->data());
        size = static_cast<unsigned char>(it->size());
        return 1;
    }
    void EditorAddressChanged(const EditorAddressChange& change) override
    {
        changes.append(QByteArray(1, char(change.block)) + char(change.element) + char(change.param));
    }

    short editCategory = 0;
    QList<QPair<int, bool>> selections;
    QMap<QByteArray, QByteArray> values;
    QList<QByteArray> changes;
};

// The readers the voice memory needs, built in the hub's order.
struct VoiceModel {
    explicit VoiceModel(const QString& path = fixture("voicememory.tpm")) : path(path)
    {
        blocks.InitSet(nullptr, &formats);
        mem.InitSet(&blocks, &formats, &hub);
    }

    int read()
    {
        if (!formats.MakeList(path) || !blocks.MakeList(path))
            return -1;
        return mem.MakeList(path);
    }

    // The edit buffer's bytes of the block holding address.
    QByteArray current(const char* hex)
    {
        BLK blk;
        const QByteArray address = bytes(hex);
        if (!blocks.GetBlk(0, adr(address), blk))
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(blk.curData), blk.memSize);
    }

    QString path;
    CMidiFormat formats;
    CEditorBlk blocks;
    FakeVoiceMemoryHub hub;
    CDizMem mem;
};
