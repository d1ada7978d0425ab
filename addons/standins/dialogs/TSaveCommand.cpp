#include "addons/standins/dialogs/TSaveCommand.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/IMemAPI.h"
#include "utilities/TDocuSaveLoad.h"

#include <QTimer>

TSaveCommand::TSaveCommand(TStandInAddOn& addOn) : TStandInDialog(addOn) {}

int TSaveCommand::run()
{
    QTimer::singleShot(0, this, &TSaveCommand::save);
    return exec();
}

// Saves under the document's current name, asking for one when it has none.
void TSaveCommand::save()
{
    QObject* qself = memApi() ? memApi()->MAPI_qself() : nullptr;
    auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(qself);
    if (document && document->DSL_save(this, 0) == S_OK)
        accept();
    else
        reject();
}
