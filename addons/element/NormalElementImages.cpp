/*
 * Hands a fixed table of picture names to the base collection; names() is static because it runs
 * before the base part of the object exists.
 */
#include "addons/element/NormalElementImages.h"

namespace {

const char* const kNames[] = {
    "talvo_knob1states.png",
    "talvo_TLV_DETAIL.png",
    "talvo_normelt_bg_elt1.png",
    "talvo_normelt_bg_elt2.png",
    "talvo_normelt_bg_elt3.png",
    "talvo_normelt_bg_elt4.png",
};

} // namespace

NormalElementImages::NormalElementImages() : CatalogueCollection(names())
{
}

QStringList NormalElementImages::names()
{
    QStringList list;
    for (const char* name : kNames)
        list.append(QString::fromLatin1(name));
    return list;
}
