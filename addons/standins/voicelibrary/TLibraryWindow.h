#pragma once

#include "addons/standins/TStandInWindow.h"

// The voice library's window as the toolbar knows it: while it is shown
// there is a chosen voice, so the toolbar's edit command is enabled.
class TLibraryWindow : public TStandInWindow {
    Q_OBJECT
public:
    explicit TLibraryWindow(TStandInAddOn& addOn);
    ~TLibraryWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void enableEditButton(bool enabled) const;
};
