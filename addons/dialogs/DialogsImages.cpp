/*
 * Hands the shared catalogue collection the fixed list of picture names this add-on offers. The
 * list is built from a constant table and keeps its order, so moving a line in the table moves the
 * picture for anyone who goes by position.
 */
#include "addons/dialogs/DialogsImages.h"

namespace {

const char* const kNames[] = {
    "talvo_knob1states.png",
    "talvo_OFF_TLV.png",
    "talvo_Zix.png",
    "talvo_Zix2.png",
    "talvo_ToolbarOpen.png",
    "talvo_ToolbarReceiveMulti.png",
    "talvo_ToolbarSave.png",
    "talvo_ToolbarSetup.png",
    "talvo_ToolbarTransmitMulti.png",
    "talvo_ToolbarMixerIcon.png",
    "talvo_ToolbarEdit.png",
    "talvo_ToolbarStore.png",
    "talvo_ToolbarCompare.png",
    "talvo_ToolbarMonitor.png",
    "talvo_ToolbarLibrary.png",
    "talvo_ToolbarImport.png",
    "talvo_BLRecall.png",
    "talvo_T-V_DIZ_apri__win16-256_icon.png",
    "talvo_T-V_DIZ_apri__win32-256_icon.png",
};

} // namespace

// names() is static, so it may be called before the base class exists.
DialogsImages::DialogsImages() : CatalogueCollection(names())
{
}

QStringList DialogsImages::names()
{
    QStringList list;
    for (const char* name : kNames)
        list.append(QString::fromLatin1(name));
    return list;
}
