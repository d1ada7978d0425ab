/*
 * Serves the add-on's pictures from two sources. Names that LFOBackgrounds carries are measured
 * and painted there, and the others go to the catalogue base class. Both overrides and the
 * constructor's list use the same carries() test, so a name's size and its picture come from one
 * source.
 */
#include "addons/lfo/LFOImages.h"

#include "addons/lfo/LFOBackgrounds.h"

namespace {

// In the order of the add-on's image table.
const char* const kNames[] = {
    "talvo_knob1states.png",
    "talvo_TLV_CNTRLSET.png",
    "talvo_TLV_EL1.png",
    "talvo_TLV_EL2.png",
    "talvo_TLV_EL3.png",
    "talvo_TLV_EL4.png",
    "talvo_TLV_UserLFOBUTTON.png",
    "talvo_TLV_UserLFO.png",
    "talvo_TLV_template_back.png",
    "talvo_TLV_reset_back.png",
    "talvo_TLV_DrumController.png",
    "talvo_TLV_PluginController.png",
    "talvo_TLV_NormalController.png",
};

// The control strips come from the catalogue; the backgrounds are the add-on's own.
QStringList catalogueNames()
{
    // This runs while the base class is still being constructed, so it may call only static
    // functions.
    QStringList names = LFOImages::names();
    names.removeIf([](const QString& name) { return LFOBackgrounds::carries(name); });
    return names;
}

} // namespace

LFOImages::LFOImages() : CatalogueCollection(catalogueNames())
{
}

// Builds a fresh list per call, so catalogueNames can remove entries from its copy.
QStringList LFOImages::names()
{
    QStringList list;
    for (const char* name : kNames)
        list.append(QString::fromLatin1(name));
    return list;
}

QSize LFOImages::pictureSize(const QString& name) const
{
    return LFOBackgrounds::carries(name) ? LFOBackgrounds::size(name) : CatalogueCollection::pictureSize(name);
}

QImage LFOImages::paintPicture(const QString& name, qreal scale) const
{
    return LFOBackgrounds::carries(name) ? LFOBackgrounds::paint(name, scale)
                                         : CatalogueCollection::paintPicture(name, scale);
}
