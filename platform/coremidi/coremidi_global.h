#pragma once

#define COREMIDI_EXPORT __attribute__((visibility("default")))
