#pragma once

#include "memapi/IMemAPI.h"

#include <QString>

#include <optional>

// The first entry of a named address as the memory interface parses it; the
// list dialogs read and write one parameter through it, at a channel of
// their own choosing.
class ParsedAddress {
public:
    struct Range {
        int minimum = 0;
        int maximum = 0;
    };

    // Empty without a memory interface or when the address yields no entry.
    ParsedAddress(const IMemAPI* api, const QString& namedAddress);

    bool isValid() const { return m_entry.has_value(); }
    short block() const { return m_entry->element; }
    short param() const { return m_entry->param; }
    short channel() const { return m_entry->channel; }

    // The stored value, without its edit state.
    int value(const IMemAPI& api, short channel) const;
    Range range(const IMemAPI& api, short channel) const;
    // Written as the user's edit, so the device hears it at once.
    void write(IMemAPI& api, short channel, int value) const;

private:
    std::optional<IMemAPI::TSingleAddress> m_entry;
};
