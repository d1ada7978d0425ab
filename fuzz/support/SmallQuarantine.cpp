// For fuzzers whose every run reads megabytes anew and frees them: held in
// the sanitizer's default quarantine of 256 MB those blocks are never used
// again, and every run pays fresh pages. A smaller one still catches a use
// soon after a free. Visible, so the shared sanitizer runtime finds it.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
