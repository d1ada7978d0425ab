/*
 * Gives the element windows what they share: a repaint of their graphs when compare mode changes,
 * and a way to replace a notifier. Derived windows extend connected(), calling this one first and
 * then renewing their own notifiers.
 */
#include "addons/standins/elements/TGraphWindow.h"

#include "addons/shared/CGraphEdit.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/IMemAPI.h"

TGraphWindow::TGraphWindow(TStandInAddOn& addOn, const QSize& size) : TStandInWindow(addOn)
{
    setFixedSize(size);
}

void TGraphWindow::connected(IMemAPI& api)
{
    // Bound again with a new interface: one connection, never two.
    const char* signal = SIGNAL(enterCompareMode(bool));
    const char* slot = SLOT(OnEnterCompareMode(bool));
    api.MAPI_signalSlot(signal, this, slot, false);
    api.MAPI_signalSlot(signal, this, slot, true);
}

void TGraphWindow::renewNotifier(IMemAPI& api, CSimpleNotifier*& notifier, const char* address, const char* slot)
{
    // notifier refers to the window's own member, which is null on the first call; deleting null
    // does nothing, and the member is refilled in place.
    delete notifier;
    notifier =
        CSimpleNotifier::Create(api, this, QString::fromLatin1(address), serverChannel(), slot, nullptr, nullptr);
}

void TGraphWindow::OnEnterCompareMode(bool)
{
    for (CGraphEdit* graph : findChildren<CGraphEdit*>())
        graph->update();
}
