#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class TMemProxy;

// What every bound control of the library does with its value binding, in
// one place: register, hop to the GUI thread, read, write unless silent.
namespace NS_ControlBinding {

struct TValue {
    int value = 0;
    int min = 0;
    int max = 0;
};

// Registers the proxy as the observer of its address, once it is complete.
void connect(TMemProxy* proxy);
// The parameter's value and range; nothing while the proxy is unbound.
std::optional<TValue> read(TMemProxy* proxy);
// Writes once with the user-edit action unless the proxy is silent (a
// refresh is running); answers whether it wrote.
bool write(TMemProxy* proxy, int value);
// The parameter's own text for value (display kind 0); the number while unbound.
QString displayText(TMemProxy* proxy, int value);
// The process() of every bound control: outside the GUI thread it posts
// itself there; in it, show gets the value with the proxy silent for a
// refresh, so nothing is written back, and the edit state follows.
void refresh(TMemProxy* proxy, QWidget* widget, int operation, const std::function<void(const TValue&)>& show);
// The texts of an item list: each text ends with ";", the last one included;
// a missing last ";" is forgiven.
QStringList itemTexts(const QString& list);

} // namespace NS_ControlBinding
