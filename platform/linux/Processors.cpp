#include "platform/Threads.h"

#include <sched.h>

namespace platform {

// A process held to fewer processors (taskset, a container's cpuset) gains nothing from more threads.
int usableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

} // namespace platform
