#pragma once

#include <QString>

#include <map>

// From a label's object name to the named address the label stands for.
// Entries are only ever added, never replaced.
using AddressLookupTable = std::map<QString, QString>;
