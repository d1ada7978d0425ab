#pragma once

#include "core/console_global.h"

// Sets the remote-control mode and answers the previous one. Declared here
// only, so that nothing but tests, benchmarks and fuzzers can reach it.
CONSOLE_EXPORT bool SetRemoteCtrlMode(bool on);

// Turns the remote control on (or off) for its lifetime.
class ScopedRemoteCtrlMode {
public:
    explicit ScopedRemoteCtrlMode(bool on = true) : m_previous(SetRemoteCtrlMode(on)) {}
    ~ScopedRemoteCtrlMode() { SetRemoteCtrlMode(m_previous); }
    ScopedRemoteCtrlMode(const ScopedRemoteCtrlMode&) = delete;
    ScopedRemoteCtrlMode& operator=(const ScopedRemoteCtrlMode&) = delete;

private:
    bool m_previous;
};
