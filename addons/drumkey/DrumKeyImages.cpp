/*
 * Names the pictures of the drum key add-on and passes them to the shared catalogue collection at
 * construction; names() builds a new list from the static table at each call.
 */
#include "addons/drumkey/DrumKeyImages.h"

namespace {

const char* const kNames[] = {
    "talvo_knob1states.png",
    "talvo_TLV_DrumKey.png",
    "talvo_TLV_DETAIL.png",
    "talvo_TLV_THRU.png",
    "talvo_keybd_drumkey.png",
    "talvo_TLV_OFF.png",
    "talvo_drumkey_inseff.png",
    "talvo_TLV_EF1.png",
    "talvo_TLV_EF2.png",
};

} // namespace

DrumKeyImages::DrumKeyImages() : CatalogueCollection(names())
{
}

QStringList DrumKeyImages::names()
{
    QStringList list;
    for (const char* name : kNames)
        list.append(QString::fromLatin1(name));
    return list;
}
