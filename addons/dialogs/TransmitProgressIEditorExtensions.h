#pragma once

#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/TransmittingDialog.h"

#include <memory>

class ITransmitAction;

// The transmitting dialog as an editor whose action starts the transmission:
// running the editor lets the action send and shows the progress.
class TransmitProgressIEditorExtensions : public DialogsIEditorExtensions<TransmittingDialog> {
public:
    // Takes the action.
    TransmitProgressIEditorExtensions(IGenericEditorPluginInterface* module, IClientServices* services,
                                      ITransmitAction* action, QWidget* parent, const char* name,
                                      const QString& caption);
    ~TransmitProgressIEditorExtensions() override;

    HRESULT EX_execute() override;
    bool startTransmit() override;

private:
    std::unique_ptr<ITransmitAction> m_action;
};
