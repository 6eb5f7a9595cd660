#include "platform/Threads.h"

#include <windows.h>

#include <bit>

namespace platform {

// A process held to fewer processors (an affinity mask, a job object) gains nothing from more threads.
int usableProcessorCount() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
        return 1;
    const int count = std::popcount(static_cast<uintptr_t>(process));
    return count > 0 ? count : 1;
}

} // namespace platform
