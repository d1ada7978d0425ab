/*
 * Declares the parameter half of the memory interface, a thin layer that holds no state but a
 * reference to the API object. The model is fetched through that reference on each call that needs
 * it, so the object can exist before a model does.
 */
#pragma once

#include "core/console_global.h"
#include "memapi/IBoundParamSource.h"
#include "memapi/IMemAPI.h"

#include <cstdint>

class QString;
class TalvoIMemAPI;

// Parameter access: a memory-interface address (element, param, channel) is
// the device address (high, low, middle byte); the model takes (high, middle,
// low). Without a model every read answers 0 and every change fails.
class CONSOLE_EXPORT CMemAPIParams {
public:
    // Only stores the reference; nothing is read from api yet.
    explicit CMemAPIParams(TalvoIMemAPI& api) : m_api(api) {}
    CMemAPIParams(const CMemAPIParams&) = delete;
    CMemAPIParams& operator=(const CMemAPIParams&) = delete;

    // Here and below, err may be null.
    int32_t numElements(HRESULT* err) const;
    int32_t numParams(short element, HRESULT* err) const;
    int32_t numChannels(HRESULT* err) const;
    int32_t indParamDefault(HRESULT* err) const;
    int32_t indParamMin(short element, short param, short channel, HRESULT* err) const;
    int32_t indParamMax(short element, short param, short channel, HRESULT* err) const;
    int32_t indParam(short element, short param, short channel, HRESULT* err) const;
    // A return of S_OK can also mean that the value was already there and nothing was written.
    HRESULT setIndParam(short element, short param, short channel, int value, unsigned int flags,
                        IMemAPI::EPostAction action);
    uint32_t dirtyAllFlags(HRESULT* err) const;
    uint32_t lcdFlags(HRESULT* err) const;
    uint32_t smFlags(HRESULT* err) const;
    HRESULT indParamDirty(short element, short param, unsigned int flags) const;
    HRESULT displayStringForValue(short channel, int type, QString* text, int value, short element, short param) const;
    int32_t frequency(HRESULT* err) const;
    HRESULT indParamEditState(short element, short param, short channel, bool& visible, bool& enabled) const;
    // False means no model, and reading is then left untouched.
    bool readBoundParam(short element, short param, short channel, TBoundParamReading& reading) const;
    int32_t blkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlags, unsigned char*& paramFlags) const;
    int32_t indParamDirtyFlag(int index, unsigned char* paramFlags) const;
    int32_t paramAddress(unsigned int block, int index, unsigned char* address) const;

private:
    // Not owned; it must outlive this object.
    TalvoIMemAPI& m_api;
};
