// Parameter access: a memory-interface address (element, param, channel) is
// the device address (high, low, middle byte); the model takes (high, middle, low).
#include "core/memapi/TalvoIMemAPI.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/TMemApiLocker.h"
#include "utilities/TDocuSaveLoad.h"

#include <QLoggingCategory>

namespace {

// Every element has as many channels as the device has parts and keys to address.
constexpr int32_t kChannelCount = 73;
// MAPI_smFlags reports this flag. MAPI_setIndParam takes it out of the caller's flags and sets it
// itself, after a user edit that changed the stored value.
constexpr uint32_t kSmFlag = 1;
constexpr int32_t kFrequency = 48000;

// A part's bank select MSB, LSB and program number go to the device even
// unchanged: the device may have moved on without telling the editor.
bool alwaysResent(short element, short param)
{
    constexpr short kPartBlock = 0x37;
    return element == kPartBlock && param >= 0 && param <= 2;
}

// The error pointer is optional, so a caller that passes null gets the return value alone.
void setError(HRESULT* err, HRESULT code)
{
    if (err)
        *err = code;
}

} // namespace

HRESULT TalvoIMemAPI::MAPI_pairCopy(short, int, int, bool)
{
    return E_FAIL;
}

HRESULT TalvoIMemAPI::MAPI_pairBreak(short, int, int)
{
    return E_FAIL;
}

// A missing model gives 0 with S_OK, so the error code does not tell it from an empty model. The
// count passes through a signed 16-bit value on its way out.
int32_t TalvoIMemAPI::MAPI_getNumElements(HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    const CSynthMemory* model = memory();
    return model ? static_cast<int16_t>(model->GetNumElements()) : 0;
}

// The element is not checked here. The cast turns -1 into the largest unsigned long, so the model
// receives a huge index rather than a negative one.
int32_t TalvoIMemAPI::MAPI_getNumParams(short element, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    const CSynthMemory* model = memory();
    return model ? model->GetNumParams(static_cast<unsigned long>(element)) : 0;
}

// The element plays no part: with a model the answer is the same 73 for each of them, and without
// one it is 0.
int32_t TalvoIMemAPI::MAPI_getNumChannels(short, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    return memory() ? kChannelCount : 0;
}

HRESULT TalvoIMemAPI::MAPI_getLibData(bool, int, short, short, unsigned char*, int, int*) const
{
    return S_OK;
}

HRESULT TalvoIMemAPI::MAPI_setLibData(int, short, short, const unsigned char*, int, bool)
{
    return S_OK;
}

HRESULT TalvoIMemAPI::MAPI_getLibInfo(int, short, QObject**, TLibData*, bool, unsigned char) const
{
    return E_FAIL;
}

int32_t TalvoIMemAPI::MAPI_getIndParamDefault(short, short, short, bool, HRESULT* err) const
{
    setError(err, S_OK);
    return 0;
}

// Here and in the calls below the last two address parts swap places: element 0x37, param 1,
// channel 5 reaches the model as (0x37, 5, 1). Passing them straight through would compile, since
// they have the same type, and read another parameter.
int32_t TalvoIMemAPI::MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    return model ? model->GetIndParamMin(element, channel, param) : 0;
}

// Without a model both ends of the range are 0 while the error code still says S_OK.
int32_t TalvoIMemAPI::MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    return model ? model->GetIndParamMax(element, channel, param) : 0;
}

int32_t TalvoIMemAPI::MAPI_getIndParam(short element, short param, short channel, bool, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    return model ? model->GetIndParam(element, channel, param) : 0;
}

// Writes one value and tells everyone concerned, all under one lock: the old value is read, both
// dirty marks are set around the write, and the stored value is read back before observers are
// told.
HRESULT TalvoIMemAPI::MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                                       EPostAction action)
{
    // The caller cannot set this bit itself. Flags of 5 go to the write as 4, and just a kUserEdit
    // that changes the value marks the parameter with 5 afterwards.
    flags &= ~kSmFlag;
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    if (!model)
        return E_FAIL;
    const int old = model->GetIndParam(element, channel, param);
    // An unchanged value ends the call with no mark, no write and no notification. Writing 3 over
    // 3 at element 0x37, param 3 stops here, while the same write at param 2 goes on to the
    // device.
    if (value == old && !alwaysResent(element, param))
        return S_OK;
    // This is the project's mark, set before the outcome of the write is known. The edit buffer
    // has a mark of its own, set by dirty(true) below.
    if (auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(MAPI_qself()))
        document->m_dirty = 1;
    const HRESULT result = model->SetIndParamAndDirty(element, channel, param, value, flags) ? S_OK : E_FAIL;
    if (TalvoIMemAPIQObject* document = qself())
        document->dirty(true);
    // The comparison uses what the model holds now, not the value asked for. A refused write or a
    // resent equal value leaves both numbers the same, and the parameter does not get kSmFlag.
    const int now = model->GetIndParam(element, channel, param);
    if (action == kUserEdit && now != old)
        model->SetIndParamDirty(element, channel, param, flags | kSmFlag);
    // MAPI_blocked answers S_OK while notifications are suspended.
    if (MAPI_blocked() != S_OK)
        trigerMemAPITask(element, param, channel);
    // This is the outcome of the write alone; the marks and the notification above do not depend
    // on it.
    return result;
}

// With each bit set, this mask overlaps any non-zero dirty flag in the test of
// MAPI_getIndParamDirty.
uint32_t TalvoIMemAPI::MAPI_dirtyAllFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return 0xFFFFFFFFu;
}

uint32_t TalvoIMemAPI::MAPI_lcdFlags(HRESULT* err) const
{
    setError(err, E_FAIL);
    return 0;
}

uint32_t TalvoIMemAPI::MAPI_smFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return kSmFlag;
}

HRESULT TalvoIMemAPI::MAPI_getIndParamDirectMemAPI(int&, short, short, short) const
{
    return S_OK;
}

int32_t TalvoIMemAPI::MAPI_getElementDirty(short, unsigned int)
{
    return 1;
}

// S_OK means dirty under at least one of the asked flags; E_FAIL means not dirty or no model. A
// stored flag of 6 asked with 4 gives 6 & 4 = 4, so S_OK; asked with 1 it gives 0, so E_FAIL. The
// channel is ignored, as the look-up goes by element and param.
HRESULT TalvoIMemAPI::MAPI_getIndParamDirty(short element, short param, short, unsigned int flags, bool)
{
    TMemApiLocker locker(this);
    const CSynthMemory* model = memory();
    if (!model)
        return E_FAIL;
    const int flag = model->GetParamDirtyFlag(static_cast<unsigned long>(element), param);
    return (flags & static_cast<unsigned int>(flag)) != 0 ? S_OK : E_FAIL;
}

float TalvoIMemAPI::MAPI_getIndFloatParam(int, float, int)
{
    return 0.0f;
}

// The type picks the look-up, and which of the value and address arguments count depends on it.
// With no string to fill, the call answers S_OK before it takes the lock.
HRESULT TalvoIMemAPI::MAPI_getDisplayStringForValue(short channel, int type, QString* text, QPixmap*, int value, int,
                                                    short element, short param) const
{
    if (!text)
        return S_OK;
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    *text = QString();
    // The text has been emptied by now, so a caller never sees its old content after a failure.
    if (!model)
        return E_FAIL;
    bool found = true;
    switch (type) {
    case 1:
        found = model->GetParameterNameString(element, channel, param, *text);
        break;
    case 2:
        found = model->GetVoiceNameString(channel, value, *text);
        break;
    case 3:
        found = model->GetVoiceBulkReceiveName(value, *text);
        break;
    case 4:
        found = model->GetVoiceBulkSendName(value, *text);
        break;
    case 5:
        found = model->GetBankNameString(channel, *text);
        break;
    case 6:
        found = model->GetVoiceShortNameString(channel, value, *text);
        break;
    // Unlike type 2, this look-up also hands the param and the element to the model, in that order
    // and after the value.
    case 7:
        found = model->GetVoiceNameString(channel, value, param, element, *text);
        break;
    // Any other type asks for the parameter's own display text and falls back on the plain number,
    // so 64 becomes "64". This path leaves found true and logs nothing.
    default:
        if (!model->GetDisplayString(element, channel, param, *text, value))
            *text = QString::number(value);
        break;
    }
    // A failed look-up is only logged: the call still answers S_OK, so the result code does not
    // show it.
    if (!found)
        qCDebug(talvoMemApiLog) << "no text of kind" << type << "for value" << value;
    return S_OK;
}

int32_t TalvoIMemAPI::MAPI_frequency(HRESULT* err) const
{
    setError(err, S_OK);
    return kFrequency;
}

HRESULT TalvoIMemAPI::MAPI_faderConvertLinearToNonLinear(int&, short, short, int)
{
    return E_NOTIMPL;
}

HRESULT TalvoIMemAPI::MAPI_faderConvertNonLinearToLinear(int&, short, short, int)
{
    return E_NOTIMPL;
}

void* TalvoIMemAPI::MAPI_xtndInterface(HRESULT*)
{
    return nullptr;
}

int32_t TalvoIMemAPI::MAPI_maxAllChannels(HRESULT*) const
{
    return 0;
}

HRESULT TalvoIMemAPI::MAPI_postParamChangeMIDImsg(short, short, short, int) const
{
    return S_OK;
}

HRESULT TalvoIMemAPI::MAPI_identicalElements(short, short, short, HRESULT*) const
{
    return S_OK;
}

// Both flags are true from the start and stay so on E_FAIL, which leaves a control usable when its
// state is unknown. The model's second flag has the opposite sense: shown = true with hidden =
// true gives visible = true and enabled = false.
HRESULT TalvoIMemAPI::MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled)
{
    TMemApiLocker locker(this);
    visible = true;
    enabled = true;
    // The model writes its flags before it knows the address: a failed
    // look-up must leave the caller's flags as they were preset.
    bool shown = true;
    bool hidden = false;
    CSynthMemory* model = memory();
    if (!model || !model->GetWidgetWindowState(element, channel, param, shown, hidden))
        return E_FAIL;
    visible = shown;
    enabled = !hidden;
    return S_OK;
}

// The same answers as the range, value and edit-state calls, in their order,
// under one lock.
bool TalvoIMemAPI::readBoundParam(short element, short param, short channel, TBoundParamReading& reading)
{
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    if (!model)
        return false;
    reading.min = model->GetIndParamMin(element, channel, param);
    reading.max = model->GetIndParamMax(element, channel, param);
    reading.value = model->GetIndParam(element, channel, param);
    // This call takes the lock again while it is held here, so TMemApiLocker has to allow nesting
    // on one thread. A failure just clears stateKnown; the range and value still count and the
    // reading succeeds.
    reading.stateKnown = MAPI_getIndParamEditState(element, param, channel, reading.visible, reading.enabled) == S_OK;
    return true;
}

// Without a model the outputs become 0 and null, so the caller is not left with a pointer from an
// earlier call.
int32_t TalvoIMemAPI::MAPI_getBlkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlags,
                                                   unsigned char*& paramFlags) const
{
    TMemApiLocker locker(this);
    const CSynthMemory* model = memory();
    if (!model) {
        blockFlags = 0;
        paramFlags = nullptr;
        return 0;
    }
    return model->GetBlkAndParamDirtyFlag(block, blockFlags, paramFlags);
}

// The look-up is static and works on the caller's flag array, so it needs no model.
int32_t TalvoIMemAPI::MAPI_getIndParamDirtyFlag(int index, unsigned char* paramFlags) const
{
    TMemApiLocker locker(this);
    return CSynthMemory::GetParamDirtyFlag(index, paramFlags);
}

// The result is the reverse of a bool: 0 means the address was written, 1 means no model, no
// buffer or a refused look-up.
int32_t TalvoIMemAPI::MAPI_getParamAddress(unsigned int block, int index, unsigned char* address) const
{
    TMemApiLocker locker(this);
    CSynthMemory* model = memory();
    return model && address && model->GetParamAddress(block, index, address) ? 0 : 1;
}
