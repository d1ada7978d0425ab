#pragma once

#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"

class IClientServices;
class IGenericEditorPluginInterface;
class QUuid;
class QWidget;
struct TGP_Information;

// The add-on's 28 editors: for each id the detail form, the voice kind it
// edits, the title of its record and the name of its window.
namespace DetailDialogsEditorTable {

inline constexpr int kEditorCount = 28;

// NoEditor for an id outside 1 to 28.
DetailDialogsPopulationHelper::EditorType editorType(int editorId);

// A new record for the id, null outside 1 to 28.
TGP_Information* makeRecord(const QUuid& module, int editorId);

// A new window of the id's form in the window frame, null outside 1 to 28.
QWidget* createWindow(int editorId, IGenericEditorPluginInterface* addOn, IClientServices* cs);

} // namespace DetailDialogsEditorTable
