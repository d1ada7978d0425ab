#pragma once

#include "addons/dialogs/ArpSelectDialog.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"

// The arpeggio type or phrase list over one parameter: its address, whether
// the range is asked of the memory interface, and the window's caption,
// all kept for the window's life.
class ListSelectIEditorExtensions : public DialogsIEditorExtensions<ArpSelectDialog> {
public:
    ListSelectIEditorExtensions(IGenericEditorPluginInterface* module, IClientServices* services,
                                const QString& address, bool queryRange, QWidget* parent, const char* name,
                                const QString& caption)
        : DialogsIEditorExtensions<ArpSelectDialog>(module, services, parent, name, caption),
          m_address(address),
          m_queryRange(queryRange),
          m_caption(caption)
    {
    }

    QString memAddr() const override { return m_address; }
    bool queryRange() const override { return m_queryRange; }
    QString caption() const override { return m_caption; }

private:
    const QString m_address;
    const bool m_queryRange;
    const QString m_caption;
};
