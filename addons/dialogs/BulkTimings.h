#pragma once

// How long the bulk dialogs wait for the device, in ms. Tests shorten the
// times through set(); the dialogs read them when they arm a timer.
struct BulkTimings {
    static constexpr int kFirstProgressMs = 8000; // from the request to the first progress
    static constexpr int kNextProgressMs = 4000;  // after each progress step below 100
    static constexpr int kCloseDelayMs = 100;     // from 100 % to the receiving dialog's close

    int firstProgressMs = kFirstProgressMs;
    int nextProgressMs = kNextProgressMs;
    int closeDelayMs = kCloseDelayMs;

    static const BulkTimings& current();
    static void set(const BulkTimings& timings);
};
