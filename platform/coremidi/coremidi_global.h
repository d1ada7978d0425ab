#pragma once

// No Qt here: the compiler's visibility attribute on both sides, as Qt does
// on this platform.
#if defined(COREMIDI_LIBRARY)
#  define COREMIDI_EXPORT __attribute__((visibility("default")))
#else
#  define COREMIDI_EXPORT __attribute__((visibility("default")))
#endif
