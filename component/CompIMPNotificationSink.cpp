/*
 * Receives the host's messages for the component. A change of ports is handled in the GUI thread,
 * directly or through a posted wrapper, and makes the bridges reread their ports and select them
 * again. Other messages go to the memory interface on the calling thread, or get S_FALSE without
 * one.
 */
#include "component/CompIMPNotificationSink.h"

#include "component/CompIMPInitialise.h"
#include "component/TInputOutput.h"
#include "component/TObjWrapper.h"
#include "memapi/IMemAPI.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "platform/zix/MPTypes.h"
#include "utilities/SystemUtilities.h"

#include <QThread>

#include <memory>

using TSinkWrapper = TObjWrapper<CompIMPNotificationSink>;

CompIMPNotificationSink::CompIMPNotificationSink(CompIMPInitialise* owner, IUnknown* outer, const TComHead* outerHead)
    : TCompSubObject(outer, outerHead, IMPNotificationSinkUUIDBytes), m_owner(owner)
{
}

HRESULT CompIMPNotificationSink::MPNotify(const tagMPMSG& message)
{
    if (sameIid(message.id, kMPPortsChangedMessage)) {
        if (NS_Utilities::mainThreadRunning())
            return doPortsChanged();
        auto wrapper = std::make_unique<TSinkWrapper>(this);
        if (QThread* gui = TMarshallEvent::dispatcherRunning())
            wrapper->moveToThread(gui);
        if (TMarshallEvent::post(wrapper.get(), &CompIMPNotificationSink::doPortsChanged_bridge))
            wrapper.release();
        else
            qCWarning(componentLog, "No GUI thread runs: a change of the host's ports is not handled");
        // The posted work is still to come, so its result cannot be reported here.
        return S_FALSE;
    }
    IMemAPI* memApi = m_owner ? m_owner->memApi() : nullptr;
    return memApi ? memApi->MAPI_MPNotify(message) : S_FALSE;
}

void CompIMPNotificationSink::doPortsChanged_bridge(QObject* object)
{
    // Takes over the wrapper that MPNotify let go after posting, so it is deleted when this
    // returns.
    const std::unique_ptr<TSinkWrapper> wrapper(dynamic_cast<TSinkWrapper*>(object));
    if (wrapper && wrapper->object())
        wrapper->object()->doPortsChanged();
}

HRESULT CompIMPNotificationSink::doPortsChanged()
{
    if (!m_owner)
        return S_FALSE;
    bool handled = false;
    // Ends at the first null, which inputOutput gives for an index past the last bridge; with no
    // bridge the result is S_FALSE.
    for (int j = 0; TInputOutput* bridge = m_owner->inputOutput(j); ++j) {
        bridge->updatePortInformation();
        QUuid ids[2];
        ids[1] = bridge->portIdentity(1);
        ids[0] = bridge->portIdentity(0);
        bridge->selectPorts(ids, j);
        handled = true;
    }
    return handled ? S_OK : S_FALSE;
}
