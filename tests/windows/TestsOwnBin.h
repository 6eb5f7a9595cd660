#pragma once
// Wine keeps the Recycle Bin in the freedesktop Trash of $XDG_DATA_HOME, which tools/test-windows
// points into a folder of its own. Tests that put things into the bin run only there: anywhere
// else the bin is the user's.
#include <cstdlib>
#include <string>

inline bool binIsTheTestsOwn() {
    const char* data = std::getenv("XDG_DATA_HOME");
    return data && std::string(data).find("ashvale-wine-home") != std::string::npos;
}
