/*
 * Binds WaveSelectDialog to the address given at construction. The dialog asks memAddr again for
 * each read, list fill and write, and so reaches the same parameter each time.
 */
#pragma once

#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/WaveSelectDialog.h"

// The wave list over one wave-number address, kept for the window's life.
class WaveListIEditorExtensions : public DialogsIEditorExtensions<WaveSelectDialog> {
public:
    WaveListIEditorExtensions(IGenericEditorPluginInterface* module, IClientServices* services, const QString& address,
                              QWidget* parent, const char* name, const QString& caption)
        : DialogsIEditorExtensions<WaveSelectDialog>(module, services, parent, name, caption), m_address(address)
    {
    }

    QString memAddr() const override { return m_address; }

private:
    // Const, because a change during the run would make Cancel write the saved value to another
    // address.
    const QString m_address;
};
