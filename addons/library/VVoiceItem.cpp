/*
 * Stores the voice's numbers as shorts, with its owning list.
 */
#include "addons/library/VVoiceItem.h"

VVoiceItem::VVoiceItem(IVoiceList* owner, int bank, int voice)
    : bank(static_cast<short>(bank)), voice(static_cast<short>(voice)), owner(owner)
{
}
