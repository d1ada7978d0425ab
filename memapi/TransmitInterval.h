#pragma once

// The bulk transmit interval (preference 516), in ms. A fresh settings store
// and an old project hold 0 there, which stands for "not set": every reader
// of the preference and the setup dialog take such a value as the default,
// so the interval a transfer runs at is always the one the setup shows.
namespace NS_Preferences {

// One of the intervals the setup dialog offers.
inline constexpr int kDefaultTransmitInterval = 30;

// The interval a stored preference stands for: itself when positive, the
// default for 0 and below.
constexpr int transmitInterval(int stored)
{
    return stored > 0 ? stored : kDefaultTransmitInterval;
}

} // namespace NS_Preferences
