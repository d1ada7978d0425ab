/*
 * Parses a named address once, at construction, and keeps a copy of its first entry. Reading a
 * value, asking its limits and writing it combine that entry with the caller's channel. Check
 * isValid first, because block and param dereference the entry unchecked.
 */
#include "addons/dialogs/ParsedAddress.h"

#include <memory>

ParsedAddress::ParsedAddress(const IMemAPI* api, const QString& namedAddress)
{
    if (!api || namedAddress.isEmpty())
        return;
    IMemAPI::TCompleteAddress parsed{0, nullptr};
    api->MAPI_parse(parsed, &namedAddress);
    // The array is ours once parsed, whatever it holds.
    const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
    // An entry with no channels counts as none, and the copy outlives the array freed on return.
    if (parsed.count > 0 && entries && entries[0].channelCount > 0)
        m_entry = entries[0];
}

int ParsedAddress::value(const IMemAPI& api, short channel) const
{
    return api.MAPI_getIndParam(block(), param(), channel, false, nullptr);
}

ParsedAddress::Range ParsedAddress::range(const IMemAPI& api, short channel) const
{
    return {api.MAPI_getIndParamMin(block(), param(), channel, nullptr),
            api.MAPI_getIndParamMax(block(), param(), channel, nullptr)};
}

void ParsedAddress::write(IMemAPI& api, short channel, int value) const
{
    api.MAPI_setIndParam(block(), param(), channel, value, 0, IMemAPI::kUserEdit);
}
