#pragma once

#include <QString>

class IClientServices;
class IGenericEditorPluginInterface;
class IMemAPI;
class QWidget;

// The pick lists of the dialogs add-on's editor table: the voice list of a
// drum key's part (17 to 32), the arpeggio type list (10), the audition
// phrase lists (39 to 41) and the wave lists (38, 42 to 45).
namespace DialogsPickLists {

// The arpeggio type's address for the edit voice's type, empty without a
// document that tells it.
QString arpeggioTypeAddress(IMemAPI* memApi);

// The list of the id, made with the add-on and its services under parent;
// null for an id that is no pick list.
QWidget* create(int editorId, IGenericEditorPluginInterface* module, IClientServices* services, IMemAPI* memApi,
                QWidget* parent);

} // namespace DialogsPickLists
