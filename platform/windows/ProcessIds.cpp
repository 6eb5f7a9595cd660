/*
 * Gives the calling process's and thread's Windows ids as 32-bit numbers.
 */
#include "platform/WindowList.h"

#include <windows.h>

namespace platform {

uint32_t currentProcessId() {
    return GetCurrentProcessId();
}

uint32_t currentThreadId() {
    return GetCurrentThreadId();
}

} // namespace platform
