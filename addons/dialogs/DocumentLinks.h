#pragma once

#include <span>

class IMemAPI;
class QComboBox;
class QObject;

// A connection between a dialog and the editor document, both ends as
// SIGNAL()/SLOT() strings: a dialog's signal driving a document slot, or a
// document signal reaching a dialog slot.
struct DocumentLink {
    enum Direction { kToDocument, kFromDocument };
    Direction direction;
    const char* document;
    const char* dialog;
};

namespace DocumentLinks {

// Makes (or breaks) every link of the table for the time a dialog runs.
void link(IMemAPI* memApi, QObject* dialog, std::span<const DocumentLink> links, bool connect);

// Appends the names of a bulk kind of the device description (3: what can be
// received, 4: what can be sent) up to the first empty one.
void appendBulkNames(IMemAPI* memApi, int kind, QComboBox* list);

} // namespace DocumentLinks
