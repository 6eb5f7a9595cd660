#pragma once
// Whether another process has a file open, asked of the kernel with a write lease.

namespace platform::linux_leases {

// True when another process holds the open file `fd` (or the kernel will not say for this process);
// false when nobody else has it open or the file system grants no leases at all.
bool openElsewhere(int fd);

} // namespace platform::linux_leases
