#pragma once
// The program's top-level windows in the shape of the system's window list: a class name and a
// caption per window, so that a module can find the main window the way FindWindow does, messages
// posted to a window, and shell hooks. On Linux the list lives in this process; on Windows it is
// the system's own. Its names keep clear of <windows.h>'s macros.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using WindowHandle = uintptr_t;

struct WindowEntry {
    WindowHandle handle;
    std::string className;
    std::string caption;
    uint32_t processId;
};

struct WindowMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

inline constexpr uint32_t kKeyDownMessage = 0x0100; // the system's WM_KEYDOWN, WM_KEYUP, VK_RETURN
inline constexpr uint32_t kKeyUpMessage = 0x0101;
inline constexpr uintptr_t kReturnKey = 0x0D;

// processId 0: this process.
void registerTopLevelWindow(WindowHandle handle, const std::string& className, const std::string& caption,
                            uint32_t processId = 0);
void unregisterTopLevelWindow(WindowHandle handle);
// Either argument may be null to match any; 0 when no window matches.
WindowHandle findWindow(const char* className, const char* caption);

std::string getClassName(WindowHandle handle);
uint32_t getWindowProcessId(WindowHandle handle);
uint32_t currentProcessId();
uint32_t currentThreadId();
// Queues a message for the window; false when there is no such window.
bool postMessage(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The messages posted to a window since the last call.
std::vector<WindowMessage> takeMessages(WindowHandle handle);
void messageBeep(uint32_t type);

// Shell hooks of one thread (the system's WH_SHELL): told of every top-level window created on
// that thread (HSHELL_WINDOWCREATED).
inline constexpr int kShellHook = 10;
inline constexpr int kWindowCreated = 1;
using HookHandle = uintptr_t;
using HookProc = intptr_t (*)(int code, uintptr_t wParam, intptr_t lParam);
HookHandle setWindowsHookEx(int idHook, HookProc proc, void* module, uint32_t threadId);
bool unhookWindowsHookEx(HookHandle hook);
intptr_t callNextHookEx(HookHandle hook, int code, uintptr_t wParam, intptr_t lParam);
// Tells the current thread's shell hooks, newest first.
void notifyShellHooks(int code, uintptr_t wParam, intptr_t lParam);

} // namespace platform
