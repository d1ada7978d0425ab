#include "addons/dialogs/ProgressMarshaller.h"

#include "addons/dialogs/DialogsLog.h"
#include "utilities/SystemUtilities.h"

ProgressMarshaller::ProgressMarshaller(QObject* dialog, TMarshallEvent::IntFunction bridge)
    : m_dialog(dialog), m_bridge(bridge)
{
}

bool ProgressMarshaller::postedFromElsewhere(int value) const
{
    if (NS_Utilities::mainThreadRunning())
        return false;
    if (!TMarshallEvent::post(m_dialog, m_bridge, value))
        qCWarning(dialogsLog) << "no dispatcher runs; progress" << value << "is lost";
    return true;
}
