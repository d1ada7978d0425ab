#include "tests/core/remote/MemoryCeiling.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#  define VORN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define VORN_ADDRESS_SANITIZER 1
#  endif
#endif

#ifdef VORN_ADDRESS_SANITIZER
// The sanitizer runtime's allocator interface; g++ ships no header for it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace {

#ifdef VORN_ADDRESS_SANITIZER
// The sanitizer's shadow memory reserves terabytes of address space, so a
// cap on the address space cannot tell a reader's growth from it: its
// allocator's hooks count the bytes the program holds instead. Blocks made
// before the cap may be freed under it, so the count may go below zero.
std::atomic<int64_t> g_held{0};
int64_t g_ceiling = 0;

void onAllocate(const volatile void*, size_t size)
{
    if (g_held.fetch_add(int64_t(size)) + int64_t(size) > g_ceiling)
        _exit(MemoryCeiling::kOverMemory);
}

void onFree(const volatile void* block)
{
    g_held.fetch_sub(int64_t(__sanitizer_get_allocated_size(block)));
}
#else
// The address space the process already maps.
rlim_t mappedBytes()
{
    unsigned long pages = 0;
    if (FILE* statm = fopen("/proc/self/statm", "r")) {
        if (fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        fclose(statm);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}
#endif

} // namespace

void MemoryCeiling::Cap(std::size_t bytes)
{
#ifdef VORN_ADDRESS_SANITIZER
    g_ceiling = int64_t(bytes);
    __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);
#else
    // An allocation past the cap fails, and the failure ends the child.
    const rlim_t limit = mappedBytes() + rlim_t(bytes);
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
#endif
}

MemoryCeiling::Outcome MemoryCeiling::Run(std::size_t bytes, int cpuSeconds, const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds)};
        setrlimit(RLIMIT_CPU, &cpu);
        Cap(bytes);
        _exit(work() ? kWithin : kFailed);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return kKilled;
    const int code = WEXITSTATUS(status);
    return code == kWithin || code == kFailed || code == kOverMemory ? Outcome(code) : kKilled;
}
