// The system's own windows and hooks. A Qt window's class is Qt's, so the program's main window is
// also given a hidden native window of the class and caption that plug-ins look for; the plug-in
// owns its dialogs by it.
#include "platform/WindowList.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <set>

namespace platform {
namespace {

struct NativeWindows {
    std::mutex lock;
    std::map<WindowHandle, HWND> byOwner; // the program's handle for a window -> its native stand-in
    std::set<std::string> registeredClasses;
};

NativeWindows& natives() {
    static NativeWindows n;
    return n;
}

HINSTANCE programInstance() {
    return GetModuleHandleW(nullptr);
}

bool registerClass(const std::string& className) {
    if (natives().registeredClasses.count(className))
        return true;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = programInstance();
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    natives().registeredClasses.insert(className);
    return true;
}

HWND windowOf(WindowHandle handle) {
    return reinterpret_cast<HWND>(handle);
}

} // namespace

// A hidden, never shown top-level window of that class and caption, made on the calling thread,
// whose message loop serves it. The process id is the system's to say.
void registerTopLevelWindow(WindowHandle handle, const std::string& className, const std::string& caption,
                            uint32_t) {
    unregisterTopLevelWindow(handle);
    std::lock_guard guard(natives().lock);
    if (!registerClass(className))
        return;
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, className.c_str(), caption.c_str(), WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, programInstance(), nullptr);
    if (window)
        natives().byOwner[handle] = window;
}

void unregisterTopLevelWindow(WindowHandle handle) {
    HWND window = nullptr;
    {
        std::lock_guard guard(natives().lock);
        auto it = natives().byOwner.find(handle);
        if (it == natives().byOwner.end())
            return;
        window = it->second;
        natives().byOwner.erase(it);
    }
    DestroyWindow(window);
}

WindowHandle findWindow(const char* className, const char* caption) {
    return reinterpret_cast<WindowHandle>(FindWindowA(className, caption));
}

std::string getClassName(WindowHandle handle) {
    char name[256] = "";
    const int n = GetClassNameA(windowOf(handle), name, int(sizeof name));
    return std::string(name, size_t(n > 0 ? n : 0));
}

uint32_t getWindowProcessId(WindowHandle handle) {
    DWORD process = 0;
    return GetWindowThreadProcessId(windowOf(handle), &process) ? process : 0;
}

bool postMessage(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return PostMessageA(windowOf(handle), message, wParam, lParam);
}

// The messages waiting for a window of this thread.
std::vector<WindowMessage> takeMessages(WindowHandle handle) {
    std::vector<WindowMessage> messages;
    MSG message;
    while (PeekMessageA(&message, windowOf(handle), 0, 0, PM_REMOVE))
        messages.push_back({message.message, message.wParam, message.lParam});
    return messages;
}

void messageBeep(uint32_t type) {
    MessageBeep(type);
}

HookHandle setWindowsHookEx(int idHook, HookProc proc, void* module, uint32_t threadId) {
    return reinterpret_cast<HookHandle>(SetWindowsHookExW(idHook, reinterpret_cast<HOOKPROC>(proc),
                                                          static_cast<HINSTANCE>(module), threadId));
}

bool unhookWindowsHookEx(HookHandle hook) {
    return UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook));
}

intptr_t callNextHookEx(HookHandle hook, int code, uintptr_t wParam, intptr_t lParam) {
    return CallNextHookEx(reinterpret_cast<HHOOK>(hook), code, wParam, lParam);
}

// The system tells the shell hooks itself, of the windows it makes.
void notifyShellHooks(int, uintptr_t, intptr_t) {}

} // namespace platform
