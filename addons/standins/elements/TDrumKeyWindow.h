#pragma once

#include "addons/standins/elements/TGraphWindow.h"

class CEQEdit;

// The drum key window, for now its three graphs only, bound to the document's
// current drum key and following it when another key becomes current.
class TDrumKeyWindow : public TGraphWindow {
    Q_OBJECT
public:
    explicit TDrumKeyWindow(TStandInAddOn& addOn);

protected:
    int serverChannel() const override;
    void connected(IMemAPI& api) override;

private slots:
    void eqTypeChanged(int type);
    void OnDrumKeyNoteChange(int channel);

private:
    CEQEdit* m_eqGraph = nullptr;
    CSimpleNotifier* m_eqTypeNotifier = nullptr;
};
