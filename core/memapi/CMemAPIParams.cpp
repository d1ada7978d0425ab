/*
 * Answers reads and writes of single parameters by passing them to the synth model under the API
 * lock, swapping the last two address parts on the way. Each call looks up the model anew and has
 * a fixed answer for when there is none. setIndParam is the path for changes: it compares with the
 * stored value, writes, marks the document as changed and then triggers the notification. The
 * dirty-flag calls let a caller find out afterwards what was touched.
 */
#include "core/memapi/CMemAPIParams.h"

#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/TMemApiLocker.h"
#include "utilities/TDocuSaveLoad.h"

#include <QLoggingCategory>

namespace {

// Every element has as many channels as the device has parts and keys to address.
constexpr int32_t kChannelCount = 73;
// The one flag bit that setIndParam manages itself and smFlags hands out.
constexpr uint32_t kSmFlag = 1;
constexpr int32_t kFrequency = 48000;

// A part's bank select MSB, LSB and program number go to the device even
// unchanged: the device may have moved on without telling the editor.
bool alwaysResent(short element, short param)
{
    constexpr short kPartBlock = 0x37;
    // Element 0x37 with parameter 0, 1 or 2 passes; parameter 3 is written only when its value
    // changes.
    return element == kPartBlock && param >= 0 && param <= 2;
}

// Callers may pass null when they do not want the code. The reads set S_OK before they look for
// the model, so err does not tell a missing model from a real 0.
void setError(HRESULT* err, HRESULT code)
{
    if (err)
        *err = code;
}

} // namespace

int32_t CMemAPIParams::numElements(HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(&m_api);
    const CSynthMemory* model = m_api.memory();
    return model ? static_cast<int16_t>(model->GetNumElements()) : 0;
}

int32_t CMemAPIParams::numParams(short element, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(&m_api);
    const CSynthMemory* model = m_api.memory();
    return model ? model->GetNumParams(static_cast<unsigned long>(element)) : 0;
}

int32_t CMemAPIParams::numChannels(HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(&m_api);
    return m_api.memory() ? kChannelCount : 0;
}

int32_t CMemAPIParams::indParamDefault(HRESULT* err) const
{
    setError(err, S_OK);
    return 0;
}

int32_t CMemAPIParams::indParamMin(short element, short param, short channel, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    return model ? model->GetIndParamMin(element, channel, param) : 0;
}

int32_t CMemAPIParams::indParamMax(short element, short param, short channel, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    return model ? model->GetIndParamMax(element, channel, param) : 0;
}

int32_t CMemAPIParams::indParam(short element, short param, short channel, HRESULT* err) const
{
    setError(err, S_OK);
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    return model ? model->GetIndParam(element, channel, param) : 0;
}

// The result tells only whether the model took the value; a value equal to the stored one counts
// as success without a write.
HRESULT CMemAPIParams::setIndParam(short element, short param, short channel, int value, unsigned int flags,
                                   IMemAPI::EPostAction action)
{
    // A caller cannot set this bit; it is added below, and only for a user edit that really
    // changed the value.
    flags &= ~kSmFlag;
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    if (!model)
        return E_FAIL;
    const int old = model->GetIndParam(element, channel, param);
    // Leaving here keeps the document clean and sends no notification, which also stops a control
    // that writes back the value it was just given.
    if (value == old && !alwaysResent(element, param))
        return S_OK;
    if (auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(m_api.MAPI_qself()))
        document->m_dirty = 1;
    const HRESULT result = model->SetIndParamAndDirty(element, channel, param, value, flags) ? S_OK : E_FAIL;
    if (TalvoIMemAPIQObject* document = m_api.qself())
        document->dirty(true);
    // Read back because the model's value after the write decides, not the requested one. A resent
    // program number of 5 over 5 is written, but now equals old and the flag below stays off.
    const int now = model->GetIndParam(element, channel, param);
    if (action == IMemAPI::kUserEdit && now != old)
        model->SetIndParamDirty(element, channel, param, flags | kSmFlag);
    // MAPI_blocked answers S_OK while notifications are suspended.
    if (m_api.MAPI_blocked() != S_OK)
        m_api.trigerMemAPITask(element, param, channel);
    return result;
}

// Every bit is set, so as a mask for indParamDirty it matches whatever flag is raised.
uint32_t CMemAPIParams::dirtyAllFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return 0xFFFFFFFFu;
}

uint32_t CMemAPIParams::lcdFlags(HRESULT* err) const
{
    setError(err, E_FAIL);
    return 0;
}

uint32_t CMemAPIParams::smFlags(HRESULT* err) const
{
    setError(err, S_OK);
    return kSmFlag;
}

HRESULT CMemAPIParams::indParamDirty(short element, short param, unsigned int flags) const
{
    TMemApiLocker locker(&m_api);
    const CSynthMemory* model = m_api.memory();
    if (!model)
        return E_FAIL;
    // One shared bit is enough: flags 2 against a stored 3 gives S_OK, flags 4 gives E_FAIL.
    // E_FAIL also stands for a missing model.
    const int flag = model->GetParamDirtyFlag(static_cast<unsigned long>(element), param);
    return (flags & static_cast<unsigned int>(flag)) != 0 ? S_OK : E_FAIL;
}

// type selects the kind of text and with it which arguments count: 1 uses the address and ignores
// value, 3 and 4 use value alone, 5 uses channel alone. The text is emptied before the model is
// checked, so an old text does not survive a failure.
HRESULT CMemAPIParams::displayStringForValue(short channel, int type, QString* text, int value, short element,
                                             short param) const
{
    if (!text)
        return S_OK;
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    *text = QString();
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
    case 7:
        found = model->GetVoiceNameString(channel, value, param, element, *text);
        break;
    default:
        // A parameter without a display text of its own shows the plain number, so 64 becomes
        // "64"; this case therefore never reaches the log line below.
        if (!model->GetDisplayString(element, channel, param, *text, value))
            *text = QString::number(value);
        break;
    }
    if (!found)
        qCDebug(talvoMemApiLog) << "no text of kind" << type << "for value" << value;
    // A text that was not found is only logged and still answers S_OK.
    return S_OK;
}

int32_t CMemAPIParams::frequency(HRESULT* err) const
{
    setError(err, S_OK);
    return kFrequency;
}

HRESULT CMemAPIParams::indParamEditState(short element, short param, short channel, bool& visible, bool& enabled) const
{
    TMemApiLocker locker(&m_api);
    visible = true;
    enabled = true;
    // The model writes its flags before it knows the address: a failed
    // look-up must leave the caller's flags as they were preset.
    bool shown = true;
    bool hidden = false;
    CSynthMemory* model = m_api.memory();
    if (!model || !model->GetWidgetWindowState(element, channel, param, shown, hidden))
        return E_FAIL;
    visible = shown;
    // The two flags are independent: hidden turns off enabled, while visible follows shown alone.
    enabled = !hidden;
    return S_OK;
}

// The same answers as the range, value and edit-state calls, in their order,
// under one lock.
bool CMemAPIParams::readBoundParam(short element, short param, short channel, TBoundParamReading& reading) const
{
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    if (!model)
        return false;
    reading.min = model->GetIndParamMin(element, channel, param);
    reading.max = model->GetIndParamMax(element, channel, param);
    reading.value = model->GetIndParam(element, channel, param);
    // A failed state look-up does not fail the reading; stateKnown tells the caller whether
    // visible and enabled come from the model.
    reading.stateKnown =
        m_api.MAPI_getIndParamEditState(element, param, channel, reading.visible, reading.enabled) == S_OK;
    return true;
}

int32_t CMemAPIParams::blkAndParamDirtyFlag(unsigned int block, unsigned int& blockFlags,
                                            unsigned char*& paramFlags) const
{
    TMemApiLocker locker(&m_api);
    const CSynthMemory* model = m_api.memory();
    if (!model) {
        // Both outputs are set even without a model, so the caller does not go on with stale flags
        // or an old pointer.
        blockFlags = 0;
        paramFlags = nullptr;
        return 0;
    }
    return model->GetBlkAndParamDirtyFlag(block, blockFlags, paramFlags);
}

// Needs no model, since the look-up is static and works on the array passed in; the lock is still
// held while it is read.
int32_t CMemAPIParams::indParamDirtyFlag(int index, unsigned char* paramFlags) const
{
    TMemApiLocker locker(&m_api);
    return CSynthMemory::GetParamDirtyFlag(index, paramFlags);
}

// Answers 0 for success and 1 for failure, including a null address or a missing model.
int32_t CMemAPIParams::paramAddress(unsigned int block, int index, unsigned char* address) const
{
    TMemApiLocker locker(&m_api);
    CSynthMemory* model = m_api.memory();
    return model && address && model->GetParamAddress(block, index, address) ? 0 : 1;
}
