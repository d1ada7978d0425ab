#pragma once

#include "addons/standins/TStandInWindow.h"

#include <QSize>

class CSimpleNotifier;
class IMemAPI;

// A stand-in element window that carries the element's graphs until the real
// window takes them over: a fixed size, and graphs that change colour when the
// document enters or leaves compare mode.
class TGraphWindow : public TStandInWindow {
    Q_OBJECT
public:
    TGraphWindow(TStandInAddOn& addOn, const QSize& size);

protected:
    void connected(IMemAPI& api) override;
    // Replaces the notifier with a new one on the window's server channel; a
    // new one reports the current value to its slot at once.
    void renewNotifier(IMemAPI& api, CSimpleNotifier*& notifier, const char* address, const char* slot);

private slots:
    // The graphs ask the document whether it compares only when they paint.
    void OnEnterCompareMode(bool on);
};
