#pragma once

#include "tests/support/addons/standins/TStandInExtensions.h"

#include <QWidget>

// A plain editor window: its title and nothing the memory interface binds.
class TStandInWindow : public QWidget, public TStandInExtensions {
    Q_OBJECT
public:
    explicit TStandInWindow(TStandInAddOn& addOn);
};
