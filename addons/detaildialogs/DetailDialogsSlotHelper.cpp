#include "addons/detaildialogs/DetailDialogsSlotHelper.h"

// (frame helper) placeholder until the frame helper lands.
DetailDialogsSlotHelper::DetailDialogsSlotHelper(IClientServices* cs) : m_cs(cs)
{
}
void DetailDialogsSlotHelper::slotArpTypeSelect()
{
}
void DetailDialogsSlotHelper::slotWaveTypeSelect(int)
{
}
void DetailDialogsSlotHelper::slotDrumWaveTypeSelect()
{
}
void DetailDialogsSlotHelper::slotDrumVoiceSelect()
{
}
void DetailDialogsSlotHelper::slotArpSFAssignTypeSelect(int)
{
}
