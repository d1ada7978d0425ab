#pragma once

#include "core/control/CPrmCtrl.h"

#include <QStandardPaths>
#include <QString>

#include <cstdlib>

// The hub built once from the shipped set (VORN_DESCRIPTION_FOLDER, defined by
// the fuzzer's target) and kept for every run. A set that does not build
// stops the fuzzer.
inline CPrmCtrl& shippedHub()
{
    static CPrmCtrl* hub = [] {
        QStandardPaths::setTestModeEnabled(true);
        auto* built = new CPrmCtrl(nullptr);
        if (built->CreatePrmCtrl(0, QStringLiteral(VORN_DESCRIPTION_FOLDER)) != 1)
            std::abort();
        return built;
    }();
    return *hub;
}
