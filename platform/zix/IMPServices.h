#pragma once

#include "platform/zix/IUnknown.h"

class IMPClientProgressHandler;

// What the host asks of its client beyond MIDI: total recall, error texts
// and the images standing for the client. Texts are malloc'ed UTF-16 copies
// that the host frees.
class IMPServices : public IUnknown {
public:
    virtual HRESULT MPRecall(bool upload, IMPClientProgressHandler* handler, uint32_t features) = 0;
    virtual HRESULT MPTranslateErrorCode(int32_t code, unsigned short** text) = 0;
    virtual HRESULT MPTerminateRecall() = 0;
    virtual HRESULT MPImageURL(unsigned short** offImage, unsigned short** onImage) = 0;
    virtual HRESULT MPRecallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                                       uint32_t* fifth) = 0;

protected:
    ~IMPServices() = default;
};

// FF804522-7B40-44D4-8C42-BEB656A28101
constexpr CFUUIDBytes IMPServicesUUIDBytes = {
    0xFF, 0x80, 0x45, 0x22, 0x7B, 0x40, 0x44, 0xD4, 0x8C, 0x42, 0xBE, 0xB6, 0x56, 0xA2, 0x81, 0x01};
