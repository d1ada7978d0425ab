/*
 * Builds the picture collection from a static name list, callable before construction finishes.
 */
#include "addons/detaildialogs/DetailDialogsImages.h"

DetailDialogsImages::DetailDialogsImages() : CatalogueCollection(names())
{
}

QStringList DetailDialogsImages::names()
{
    return {QStringLiteral("talvo_horzfaderthumb.png"), QStringLiteral("talvo_horzfader.png")};
}
