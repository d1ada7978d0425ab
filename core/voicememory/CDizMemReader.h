#pragma once

#include "core/voicememory/CDizMem.h"

#include <QByteArray>

class CIniFileJob;

// Reads the voice memory sections of the main device description into a
// voice memory: the categories with their layouts and voice images, the
// memory checks, the duplicate blocks and the templates. Reading fills the
// memory; the reader keeps only the address length it reads with.
class CDizMemReader {
public:
    CDizMemReader(CDizMem& memory, CIniFileJob& job);
    CDizMemReader(const CDizMemReader&) = delete;
    CDizMemReader& operator=(const CDizMemReader&) = delete;

    // The sections in the order they are read, up to the templates; 1 on
    // success, 0 at the first failure.
    int ReadModel();

private:
    int ReadCategory(const QByteArray& section, VCEMEM_INFO& info);
    int ReadAddresses(VCEMEM_INFO& info);
    int ReadLayout(VCEMEM_INFO& info);
    static int MakeVoices(VCEMEM_INFO& info);
    int ReadMemoryCheck();
    int ReadDuplicates();
    int ReadTemplates();
    int ReadTemplateItems(PARAM_INFO& items);
    // The next field as an address of length bytes; with a message type,
    // padded with zeros to that type's address length, so look-ups of the
    // type never read past it.
    QByteArray ReadAddress(int length, int lookupType = -1);

    CDizMem& m_memory;
    CIniFileJob& m_job;
    // Address length of the last category address read; the later address
    // fields of the description have it.
    int m_currentLength = 0;
};
