#pragma once

#include "memapi/IPrefsQuery.h"

#include <QHash>
#include <QVariant>

// The component's preferences as the hub's tests need them: the device
// number (0), the transmit interval (516), the preset-loaded flag (518) and
// the MIDI channel (519), each settable; other numbers answer invalid.
class FakePrefs : public IPrefsQuery {
public:
    enum EPreference { kDeviceNumber = 0, kTransmitInterval = 516, kPresetLoaded = 518, kMidiChannel = 519 };

    FakePrefs() { m_values = {{kDeviceNumber, 0}, {kTransmitInterval, 30}, {kPresetLoaded, 0}, {kMidiChannel, 0}}; }

    QVariant getProperty(int id) const override { return m_values.value(id); }
    QUuid getGUID(bool) const override { return {}; }
    HRESULT setProperty(int id, const QVariant& value) override
    {
        m_values.insert(id, value);
        return S_OK;
    }
    HRESULT getClientInfo(IMPClientInfo**) override { return E_NOTIMPL; }
    HRESULT writeToStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT readFromStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT writeUIPrefsToStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT readUIPrefsFromStream(QDataStream&) override { return E_NOTIMPL; }

private:
    QHash<int, QVariant> m_values;
};
