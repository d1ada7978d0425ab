/*
 * Runs the progress window around one action: EX_execute calls transmit, which connects the
 * progress display and calls back startTransmit, where the action receives the memory interface.
 */
#include "addons/dialogs/TransmitProgressIEditorExtensions.h"

#include "addons/dialogs/ITransmitAction.h"

TransmitProgressIEditorExtensions::TransmitProgressIEditorExtensions(IGenericEditorPluginInterface* module,
                                                                     IClientServices* services, ITransmitAction* action,
                                                                     QWidget* parent, const char* name,
                                                                     const QString& caption)
    : DialogsIEditorExtensions<TransmittingDialog>(module, services, parent, name, caption), m_action(action)
{
}

// Defined here because the header only forward-declares ITransmitAction, and unique_ptr needs the
// complete type to delete it.
TransmitProgressIEditorExtensions::~TransmitProgressIEditorExtensions() = default;

HRESULT TransmitProgressIEditorExtensions::EX_execute()
{
    transmit();
    return S_OK;
}

bool TransmitProgressIEditorExtensions::startTransmit()
{
    // Without an action the answer is false, and run then skips exec.
    return m_action && m_action->Transmit(memapi());
}
