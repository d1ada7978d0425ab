#pragma once

#include <optional>

class IMemAPI;
class ParsedAddress;
class QListWidget;
class QString;

// A list of the values of one parameter, each entry showing the value's
// display text and keeping the value it stands for: values without a text are
// left out, so an entry's row is not its value.
namespace ValueListEntries {

// Appends an entry for every value from minimum to maximum with a text.
void fill(QListWidget& list, const IMemAPI& api, const ParsedAddress& address, short channel, int minimum, int maximum);
// Appends one entry that stands for value.
void add(QListWidget& list, const QString& text, int value);
// The row of the first entry standing for value, or -1.
int rowOf(const QListWidget& list, int value);
// The value of the current entry; none without one.
std::optional<int> currentValue(const QListWidget& list);

} // namespace ValueListEntries
