#pragma once

#include "memapi/TMemProxyBasic.h"
#include "widgets/widgets_global.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class TMemProxy;

// What every bound control of the library does with its value binding, in
// one place: register, hop to the GUI thread, read, write unless silent.
// Exported: TBoundControl's code, which calls it, is also made in every
// library that derives from a control.
namespace NS_ControlBinding {

struct TValue {
    int value = 0;
    int min = 0;
    int max = 0;
};

// Registers the proxy as the observer of its address, once it is complete.
WIDGETS_EXPORT void registerObserver(TMemProxy* proxy);
// The parameter's value and range; nothing while the proxy is unbound.
WIDGETS_EXPORT std::optional<TValue> readValue(TMemProxy* proxy);
// Writes once with the user-edit action unless the proxy is silent (a
// refresh is running); answers whether it wrote.
WIDGETS_EXPORT bool writeValue(TMemProxy* proxy, int value);
// The parameter's own text for value (display kind 0); the number while unbound.
WIDGETS_EXPORT QString displayText(TMemProxy* proxy, int value);
// What process() does for every bound control (TBoundControl): outside the
// GUI thread it posts itself there; in it, show gets the value with the proxy
// silent for a refresh, so nothing is written back, and the edit state follows.
WIDGETS_EXPORT void refresh(TMemProxy* proxy, QWidget* widget, EProcessOperation operation,
                            const std::function<void(const TValue&)>& show);
// The texts of an item list: each text ends with ";", the last one included;
// a missing last ";" is forgiven.
WIDGETS_EXPORT QStringList itemTexts(const QString& list);

} // namespace NS_ControlBinding
