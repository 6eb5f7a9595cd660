#pragma once
// The program's top-level windows as the system's window list knows them: a class name and a
// caption per window, so that a module can find the main window the way FindWindow does.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using WindowHandle = uintptr_t;

struct WindowEntry {
    WindowHandle handle;
    std::string className;
    std::string caption;
};

void registerTopLevelWindow(WindowHandle handle, const std::string& className, const std::string& caption);
void setWindowCaption(WindowHandle handle, const std::string& caption);
void unregisterTopLevelWindow(WindowHandle handle);
// Either argument may be null to match any; 0 when no window matches.
WindowHandle findWindow(const char* className, const char* caption);
std::vector<WindowEntry> topLevelWindows();

} // namespace platform
