/*
 * Keeps one process-wide list of registered windows, changed by handle and searched by class name
 * and caption.
 */
#include "platform/Windows.h"

#include <algorithm>

namespace platform {
namespace {
// One list for the whole process; the programs, the plug-in and the tests share this library.
std::vector<WindowEntry>& windows() {
    static std::vector<WindowEntry> list;
    return list;
}
} // namespace

void registerTopLevelWindow(WindowHandle handle, const std::string& className, const std::string& caption) {
    // Removes an older entry with this handle first, so a handle appears once; the renewed entry
    // goes to the end of the list.
    unregisterTopLevelWindow(handle);
    windows().push_back({handle, className, caption});
}

// An unknown handle changes nothing.
void setWindowCaption(WindowHandle handle, const std::string& caption) {
    for (WindowEntry& w : windows())
        if (w.handle == handle)
            w.caption = caption;
}

void unregisterTopLevelWindow(WindowHandle handle) {
    std::erase_if(windows(), [handle](const WindowEntry& w) { return w.handle == handle; });
}

WindowHandle findWindow(const char* className, const char* caption) {
    for (const WindowEntry& w : windows())
        if ((!className || w.className == className) && (!caption || w.caption == caption))
            return w.handle;
    return 0;
}

// Returns a copy, so later registrations do not disturb a caller's loop.
std::vector<WindowEntry> topLevelWindows() {
    return windows();
}

} // namespace platform
