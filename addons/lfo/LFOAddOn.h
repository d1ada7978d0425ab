#pragma once

#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "platform/corefoundation/CFUUID.h"
#include "utilities/V_GUID.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

// The add-on object of the LFO library: the controller-set windows of the
// three voice kinds (editors 1 normal, 2 drum, 3 plug-in) and the User LFO
// window (4). None has a menu entry; the voice edit window and the common
// window open them by module and id. It may be aggregated and registered as
// a live factory instance, which the library's own entry point never asks for.
class LFOAddOn : public IGenericEditorPluginInterface {
public:
    static constexpr V_GUID guid = LFOModule::guid;
    static constexpr int kEditorCount = 4;

    LFOAddOn(IUnknown* outer, V_GUID factoryId, bool registerWithFactory);

    // Answers self for IUnknown and the add-on interface, counted.
    static HRESULT NonDelegatingQueryInterface(IUnknown* self, REFIID iid, LPVOID* ppv);
    static void Destroy_LFOAddOn(LFOAddOn* addOn);

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    HRESULT GP_terminate() override;
    HRESULT GP_uiEvent(unsigned int event) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    HRESULT GP_releaseInformation(TGP_Information* info) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_cs; }
    // The window GP_create made last for an id from 1 to 4; null once it is gone.
    QWidget* window(int editorId) const;

protected:
    ~LFOAddOn() override;

private:
    using QueryFunction = HRESULT (*)(IUnknown* self, REFIID iid, LPVOID* ppv);
    struct Position {
        std::int32_t x;
        std::int32_t y;
    };

    HRESULT Init_LFOAddOn();

    std::int32_t m_useCount = 1;
    IUnknown* m_outer = nullptr;
    QueryFunction m_nonDelegatingQI = nullptr;
    CFUUIDRef m_factoryId = nullptr;
    // Set to "unset" at construction; nothing reads them.
    std::array<Position, kEditorCount> m_positions{};
    std::array<QPointer<QWidget>, kEditorCount> m_windows;
    IClientServices* m_cs = nullptr;
};
