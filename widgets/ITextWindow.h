#pragma once

#include "widgets/ControlLook.h"
#include "widgets/widgets_global.h"

#include <QString>

// A control that draws a value text in a window of its own. It answers how it
// would draw any text at its present size, so a check can walk every value a
// parameter has without setting each one.
class WIDGETS_EXPORT ITextWindow {
public:
    virtual ~ITextWindow() = default;
    // The text the control shows now, whole.
    virtual QString wholeText() const = 0;
    virtual NS_ControlLook::TPlacedText placedText(const QString& text) const = 0;
};
