#include "platform/OpenFiles.h"

namespace platform {

// Windows tells no process's open files; the move itself fails on a file held open.
OpenFiles OpenFiles::ofUser() {
    return {};
}

} // namespace platform
