#pragma once

#include "addons/standins/TStandInWindow.h"

// The native-parameter window of one plug-in board, named after the board.
// The document tracks these windows by board name and is told when one closes.
class TNativeParamsWindow : public TStandInWindow {
    Q_OBJECT
public:
    explicit TNativeParamsWindow(TStandInAddOn& addOn);

    // Board names have nine characters.
    static constexpr int kBoardNameLength = 9;

protected:
    void closeEvent(QCloseEvent* event) override;
};
