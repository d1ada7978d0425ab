#pragma once

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/RecordingProxy.h"

#include <QLatin1String>
#include <QString>

// The real memory interface of a hub built from the shipped description set,
// associated with the tests' recording proxy and client services. A bench
// that includes it compiles those two and defines VORN_BENCH_DESCRIPTION_DIR.
class ShippedHub {
public:
    ShippedHub() : m_api(TalvoIMemAPITestAccess::Create(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR)))
    {
        m_api->MAPI_associate(&m_proxy, nullptr, 0, &m_services);
    }
    ~ShippedHub()
    {
        m_api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        m_api->Release();
    }
    ShippedHub(const ShippedHub&) = delete;
    ShippedHub& operator=(const ShippedHub&) = delete;

    TalvoIMemAPI* api() const { return m_api; }
    TalvoIMemAPIQObject& document() const { return *m_api->qself(); }
    IClientServices* services() { return &m_services; }
    // Every message the hub sent the device.
    RecordingProxy& proxy() { return m_proxy; }

    // The first bank of voices of a kind (0 normal, 1 drum, 2 plug-in), or -1.
    short bankOfKind(int kind) const
    {
        static const char* const kBankTexts[] = {"Norm", "Drum", "Plug"};
        return bankNamed(kBankTexts[kind]);
    }

private:
    // The first bank whose name holds the text, or -1.
    short bankNamed(const char* text) const
    {
        for (short bank = 0; !document().bankName(bank).isNull(); ++bank) {
            if (document().bankName(bank).contains(QLatin1String(text)))
                return bank;
        }
        return -1;
    }

    // Declared before the hub: the hub is released while they still exist.
    RecordingProxy m_proxy;
    FakeClientServices m_services;
    TalvoIMemAPI* m_api;
};
