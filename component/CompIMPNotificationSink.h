#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IMPNotificationSink.h"

class QObject;

// The host's notifications, from any thread. A change of the host's ports
// is handled in the GUI thread, where the bridges select the ports they had
// again; every other notification goes to the memory interface.
class GENERICEDITOR_EXPORT CompIMPNotificationSink final : public TCompSubObject<IMPNotificationSink> {
public:
    CompIMPNotificationSink(CompIMPInitialise* owner, IUnknown* outer, const TComHead* outerHead);

    HRESULT MPNotify(const tagMPMSG& message) override;

    // GUI thread: renews every bridge's port lists and selects the ports of
    // the same identities again. 0 when a bridge was handled, else 1.
    HRESULT doPortsChanged();
    // The posted ports-changed call; deletes its wrapper.
    static void doPortsChanged_bridge(QObject* object);

private:
    CompIMPInitialise* const m_owner;
};
