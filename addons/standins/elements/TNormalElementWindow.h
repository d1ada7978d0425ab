#pragma once

#include "addons/standins/elements/TGraphWindow.h"

class CEQEdit;
class CFilterEdit;

// The window of one element of a normal voice, for now its six graphs only,
// bound to the element's server channel.
class TNormalElementWindow : public TGraphWindow {
    Q_OBJECT
public:
    // element: 1 to 4.
    TNormalElementWindow(TStandInAddOn& addOn, int element);

protected:
    int serverChannel() const override { return m_element - 1; }
    void connected(IMemAPI& api) override;

private slots:
    void filterTypeChanged(int type);
    void eqTypeChanged(int type);

private:
    const int m_element;
    CFilterEdit* m_filterGraph = nullptr;
    CEQEdit* m_eqGraph = nullptr;
    CSimpleNotifier* m_filterTypeNotifier = nullptr;
    CSimpleNotifier* m_eqTypeNotifier = nullptr;
};
