/*
 * Tells whether standard input or standard error is connected to a terminal.
 */
#include "platform/Terminal.h"

#include <unistd.h>

namespace platform {

bool standardInputIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

} // namespace platform
