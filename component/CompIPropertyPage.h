#pragma once

#include "component/TComHead.h"
#include "component/genericeditor_global.h"
#include "platform/zix/IPropertyPage.h"
#include "utilities/V_GUID.h"

#include <QMutex>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>

class CompIMPInitialise;
class CUserInterfaceServer;

// The editor as the host's property page: a Qt main window inside the host's
// window that holds the component's workspace and the add-ons' menus. Not
// aggregated. Calls that touch widgets re-issue themselves in the GUI thread.
class GENERICEDITOR_EXPORT CompIPropertyPage final : public IPropertyPage {
public:
    static const V_GUID guid;

    // A new page with count 1, as the factory hands it out.
    static CompIPropertyPage* create();

    HRESULT QueryInterface(REFIID iid, LPVOID* out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT Activate(int nativeParent, const tagRECT* rect, bool modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(tagPROPPAGEINFO* info) override;
    HRESULT SetObjects(ULONG count, IUnknown** objects) override;
    HRESULT Show(unsigned int command) override;
    HRESULT Move(const tagRECT* rect) override;
    HRESULT IsPageDirty() override;
    HRESULT Apply() override;
    HRESULT Help(const unsigned short* helpDirectory) override;
    HRESULT TranslateAccelerator(void** message) override;

    // Closes the editor windows, keeps their layout, deletes the page window
    // and forgets the component; re-issued in the GUI thread.
    HRESULT removeUI();
    void do_removeUI();
    CUserInterfaceServer* ui() const;

    int32_t refCount() const { return m_head.count(); }
    QWidget* pageWindow() const { return m_pageWindow.data(); }
    CompIMPInitialise* component() const;

private:
    CompIPropertyPage();
    ~CompIPropertyPage();
    HRESULT Init_CompIPropertyPage();
    void Destroy_CompIPropertyPage();
    HRESULT NonDelegatingQueryInterface(REFIID iid, LPVOID* out);
    static HRESULT query(void* self, REFIID iid, LPVOID* out);
    HRESULT inOrder(const std::function<HRESULT()>& operation);
    HRESULT doActivate(int nativeParent, const tagRECT& rect);
    HRESULT doShow(unsigned int command);
    HRESULT doMove(const tagRECT& rect);
    HRESULT doRemoveUI();
    void buildPageWindow(int nativeParent, const tagRECT& rect);
    void closeEditorWindows();
    void forgetComponent();

    TComHead m_head;
    QPointer<QWidget> m_pageWindow;
    // Counted while set; guarded by m_componentLock, since GetPageInfo and
    // SetObjects run in the host's thread.
    CompIMPInitialise* m_component = nullptr;
    mutable QMutex m_componentLock;
    bool m_removing = false;
    // GUI thread: an operation runs; those its event processing delivers wait.
    bool m_running = false;
    std::deque<std::function<HRESULT()>> m_waiting;
};
