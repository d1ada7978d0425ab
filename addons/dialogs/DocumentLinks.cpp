/*
 * Ties a dialog to the document through a table of signal and slot pairs, and fills combo boxes
 * with names the memory interface supplies.
 */
#include "addons/dialogs/DocumentLinks.h"

#include "memapi/IMemAPI.h"

#include <QComboBox>

namespace {

// A description whose names never end must not hang the dialog.
constexpr int kMaxBulkNames = 1024;

} // namespace

namespace DocumentLinks {

// Breaking the links takes the same table and dialog that made them. The interface must not be
// null.
void link(IMemAPI* memApi, QObject* dialog, std::span<const DocumentLink> links, bool connect)
{
    for (const DocumentLink& entry : links) {
        if (entry.direction == DocumentLink::kToDocument)
            memApi->MAPI_slotSignal(entry.document, dialog, entry.dialog, connect);
        else
            memApi->MAPI_signalSlot(entry.document, dialog, entry.dialog, connect);
    }
}

void appendBulkNames(IMemAPI* memApi, int kind, QComboBox* list)
{
    // Values are asked for from 0 upwards: if 0 and 1 have names and 2 has none, two items are
    // added.
    for (int value = 0; value < kMaxBulkNames; ++value) {
        QString name;
        memApi->MAPI_getDisplayStringForValue(0, kind, &name, nullptr, value, 0, 0, 0);
        if (name.isEmpty())
            return;
        list->addItem(name);
    }
}

} // namespace DocumentLinks
