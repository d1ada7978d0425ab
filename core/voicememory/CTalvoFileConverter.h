#pragma once

#include "core/console_global.h"

// A converter of another editor's voice file into this editor's library
// image. Every converter made registers itself in construction order and
// leaves the registry when destroyed. The registry and the converter that
// initialise makes live as long as the process, so a document may keep the
// converter that answered.
class CONSOLE_EXPORT CTalvoFileConverter {
public:
    virtual ~CTalvoFileConverter();
    CTalvoFileConverter(const CTalvoFileConverter&) = delete;
    CTalvoFileConverter& operator=(const CTalvoFileConverter&) = delete;

    // Non-zero when this converter recognised src and wrote dst.
    virtual int DataConv(unsigned char* src, int srcLen, unsigned char* dst, int dstLen) = 0;
    // How many voices the converter delivers in a bank of the image.
    virtual int GetBankSize(int bank) = 0;
    // The exact size of the source this converter takes.
    virtual int SourceSize() const = 0;
    // Whether src begins as this converter's sources do, whatever its length.
    virtual bool StartsAsSource(const unsigned char* src, int srcLen) const = 0;

    // Makes the one converter of the system the first time.
    static void initialise();
    // The first registered converter that answers wins: 1 and used set to it;
    // 0 and used null when none answers.
    static int ConvertFile(unsigned char* src, int srcLen, unsigned char* dst, int dstLen, CTalvoFileConverter*& used);
    // The largest source any registered converter takes; 0 with none.
    static int LargestSourceSize();
    // The size src would have if it were whole: the source size of the first
    // registered converter whose sources begin as src does, when src is
    // shorter; 0 otherwise.
    static int WholeSizeOfCutSource(const unsigned char* src, int srcLen);

protected:
    CTalvoFileConverter();
};
