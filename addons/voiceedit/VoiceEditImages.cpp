/*
 * Serves the window's pictures from two sources: page backgrounds are painted by
 * VoiceEditBackgrounds, and other names go to the catalogue base class. pictureSize() and
 * paintPicture() choose by the same carries() test, so a picture and its size come from the same
 * source.
 */
#include "addons/voiceedit/VoiceEditImages.h"

#include "addons/voiceedit/VoiceEditBackgrounds.h"

namespace {

// The control pictures the voice edit form asks for by name.
const char* const kCatalogueNames[] = {
    "talvo_knob1states.png",
    "talvo_knob3states.png",
    "talvo_TLV_DETAIL.png",
    "talvo_TLV_CTRLSETLFO.png",
    "talvo_TLV_CTRLSET.png",
    "talvo_TLV_KEY.png",
    "talvo_TLV_NativeParam.png",
    "talvo_TLV_OFF.png",
    "talvo_EL1Link.png",
    "talvo_EL2Link.png",
    "talvo_EL3Link.png",
    "talvo_EL4Link.png",
    "talvo_TLV_Ins1LED.png",
    "talvo_TLV_Ins2LED.png",
    "talvo_TLV_EF1.png",
    "talvo_TLV_EF2.png",
    "talvo_TLV_THRU.png",
    "talvo_TLV_InsConnectNorm.png",
    "talvo_TLV_InsConnectDrum.png",
    "talvo_TLV_InsConnectPlugin.png",
    "talvo_VoiceCategories.png",
    "talvo_keybd.png",
};

// The spelling must match the background names in the caption tables exactly, or carries() fails
// and the name goes to the catalogue instead.
const char* const kBackgroundNames[] = {
    "talvo_TLV-GV_NomalTop.png", "talvo_TLV-GV_DrumlTop.png", "talvo_TLV-GV_PluginTop.png"};

QStringList catalogueNames()
{
    QStringList names;
    for (const char* name : kCatalogueNames)
        names.append(QString::fromLatin1(name));
    return names;
}

} // namespace

// The base class gets only the control pictures, as the backgrounds are handled here.
VoiceEditImages::VoiceEditImages() : CatalogueCollection(catalogueNames())
{
}

// Lists the 3 backgrounds first, then the 22 control pictures, 25 names in all.
QStringList VoiceEditImages::names()
{
    QStringList list;
    for (const char* name : kBackgroundNames)
        list.append(QString::fromLatin1(name));
    return list + catalogueNames();
}

QSize VoiceEditImages::pictureSize(const QString& name) const
{
    return VoiceEditBackgrounds::carries(name) ? VoiceEditBackgrounds::size() : CatalogueCollection::pictureSize(name);
}

QImage VoiceEditImages::paintPicture(const QString& name, qreal scale) const
{
    return VoiceEditBackgrounds::carries(name) ? VoiceEditBackgrounds::paint(name, scale)
                                               : CatalogueCollection::paintPicture(name, scale);
}
