#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <optional>
#include <vector>

class CDizMem;
struct BLK;
struct VCEMEM_INFO;
struct VCEMEM_LAYOUT;

// Voice images: placing addresses in them, storing bulk data, and moving
// voices between the images and the edit buffer. Keeps the edit buffer saved
// when its caller gives no array.
class CONSOLE_EXPORT CDizMemImage {
public:
    // Where an address lies in a category's voice images.
    struct Placement {
        int offset = 0;
        short repeatSize = 0;
        unsigned char paramSize = 0;
    };

    explicit CDizMemImage(CDizMem& memory);
    CDizMemImage(const CDizMemImage&) = delete;
    CDizMemImage& operator=(const CDizMemImage&) = delete;

    int GetAdrsPos(short category, short voice, const unsigned char* address, unsigned char*& position,
                   short& repeatSize, unsigned char& paramSize);
    // Places many addresses in the images of a category that has them, each
    // as GetAdrsPos places it: the layout's blocks are looked up once for all
    // of them. Empty where an address has no place.
    std::vector<std::optional<Placement>> PlaceAll(short category, const std::vector<const unsigned char*>& addresses);
    int GetData(short category, short voice, const unsigned char* address, unsigned char*& position,
                unsigned char& paramSize, short& repeatSize, bool useDuplicates, int adrLen);
    int SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source);
    int SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source, bool& changed);
    int CopyToEditBuff(short category, short voice, bool alsoDefaults);
    int CopyFromEditBuff(short category, short voice);
    void CheckDuplicateBlk(bool alsoReference);
    void CheckDuplicateAdrs(int type, unsigned char* address, int length, bool toFirst);
    int cacheEditBuffer(QByteArray* buffer, bool withBoards);
    int restoreEditBuffer(const QByteArray* buffer, bool withBoards);
    int CopyTempBuff(short category, QByteArray& out);
    int CopyToTempBuff(short category, const QByteArray& data);
    // Copies the edit buffer into each non-null image of the category.
    void FromEditBuffer(const VCEMEM_INFO& info, const QList<unsigned char*>& images);
    // Voice bytes go to the device inside system-exclusive messages, where a
    // byte of 0x80 or more would end the message: bytes taken from a
    // document are copied held to 0x7F, the top of a data byte's range.
    // Answers how many were held.
    static int CopyDataBytes(unsigned char* target, const unsigned char* source, size_t length);
    // Whether every byte lies in a data byte's range.
    static bool AllDataBytes(const unsigned char* bytes, size_t length);

private:
    struct EditSpan;
    enum class RowPlace { NotHere, Placed, Refused };

    bool Place(const VCEMEM_INFO& info, const unsigned char* address, Placement& out);
    // Places address in the layout row whose block is rowBlk.
    RowPlace PlaceInRow(const VCEMEM_INFO& info, const VCEMEM_LAYOUT& row, const BLK& rowBlk,
                        const unsigned char* address, Placement& out);
    bool EditBufferSpan(const VCEMEM_LAYOUT& row, EditSpan& out);
    void ToEditBuffer(const VCEMEM_INFO& info, const unsigned char* image, bool alsoDefaults);
    int EditBufferCategory() const;

    CDizMem& m_memory;
    // Outlives a new description: only the next save replaces it.
    QByteArray m_editBuffer;
};
