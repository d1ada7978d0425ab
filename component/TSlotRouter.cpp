/*
 * Turns a menu action's plain trigger into a signal with index, add-on and modifier keys, read
 * when it fires.
 */
#include "component/TSlotRouter.h"

#include "utilities/SystemUtilities.h"

TSlotRouter::TSlotRouter(TAddOnDescriptor* descriptor, int index, QObject* parent)
    : QObject(parent), m_descriptor(descriptor), m_index(index)
{
}

void TSlotRouter::menuActionRouter()
{
    emit trigger_editor_helper(quint32(m_index), m_descriptor, quint32(NS_Utilities::modifierState()));
}
