/*
 * Helpers that bind an LFO window to the document behind the memory interface. Missing interfaces,
 * documents and signals are passed over, so a window can call these before it is fully connected.
 */
#include "addons/lfo/LFOWindowLinks.h"

#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QMetaObject>
#include <QWidget>

namespace LFOWindowLinks {

namespace {

// The coded form leads with its kind: "2" a signal, "1" a slot.
bool offersSignal(const QObject* document, const char* signal)
{
    // Skips the kind digit, so "2changed(int)" is looked up as "changed(int)". Normalizing removes
    // spacing differences that would make the lookup fail, and a missing signal gives -1.
    return document
           && document->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1).constData()) >= 0;
}

} // namespace

ITalvoVoiceData* voiceDataOf(const IMemAPI* api)
{
    return api ? dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself()) : nullptr;
}

bool compareModeOf(const IMemAPI& api)
{
    ITalvoVoiceData* data = voiceDataOf(&api);
    return data && data->compareMode();
}

void linkOnce(IMemAPI& api, QObject* window, const char* signal, const char* slot)
{
    if (!offersSignal(api.MAPI_qself(), signal))
        return;
    // The final argument false undoes a link and true makes one, so this order leaves exactly one.
    api.MAPI_signalSlot(signal, window, slot, false);
    api.MAPI_signalSlot(signal, window, slot, true);
}

void initPopupLists(QWidget& window, IMemAPI* api)
{
    if (api) {
        // One search serves both menu kinds.
        const QObjectList descendants = window.findChildren<QObject*>();
        NS_TalvoUtils::initMenus<CPullDownMenu>(api, &descendants, &CPullDownMenu::setMenuItemList);
        NS_TalvoUtils::initMenus<CPopup>(api, &descendants, &CPopup::setLabels);
    }
    window.update();
}

void greyOnOffButtons(const QWidget& window, bool comparing)
{
    for (COnOffButton* button : window.findChildren<COnOffButton*>())
        button->setEnabled(!comparing);
}

} // namespace LFOWindowLinks
