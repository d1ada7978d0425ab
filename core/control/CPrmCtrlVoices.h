#pragma once

#include "core/console_global.h"
#include "core/description/CHdr.h"
#include "core/voicememory/CDizMem.h"

#include <QByteArray>
#include <QString>

class CPrmCtrl;

// The hub's view of the voice memory: the library header items that name
// and number a voice, the categories and where the edit buffer's voice
// came from.
class CONSOLE_EXPORT CPrmCtrlVoices {
public:
    explicit CPrmCtrlVoices(CPrmCtrl& hub);
    CPrmCtrlVoices(const CPrmCtrlVoices&) = delete;
    CPrmCtrlVoices& operator=(const CPrmCtrlVoices&) = delete;

    CHdr& GetHdr() { return m_hdr; }
    const CHdr& GetHdr() const { return m_hdr; }
    VCEMEM_INFO GetLibCateInfoAll(short category) const;
    QString GetLibItemName(int tpl, int category, int item, int voice);
    int GetLibItemData(int tpl, int category, int item, int voice, unsigned char* out, int outSize);
    int GetEditBufferInfo(short& type, short& category, short& voice) const;

private:
    // An item's device bytes in a voice, cut where the voice image ends.
    QByteArray LibItemBytes(const LIBHDRDATA& hdr, int category, int voice, unsigned char& paramSize);

    CPrmCtrl& m_hub;
    CHdr m_hdr;
};
