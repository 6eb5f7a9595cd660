#include "platform/WindowList.h"

#include <algorithm>
#include <map>
#include <mutex>

// The program's own list of its top-level windows, kept in the process: the programs, the plug-in
// and the tests share this library.
namespace platform {
namespace {

// One list for the whole process; the programs, the plug-in and the tests share this library.
struct WindowState {
    std::mutex lock;
    std::vector<WindowEntry> windows;
    std::map<WindowHandle, std::vector<WindowMessage>> queues;
    struct Hook {
        HookHandle handle;
        HookProc proc;
        uint32_t thread;
    };
    std::vector<Hook> hooks;
    // Starts at 1 because 0 is what setWindowsHookEx returns for a refusal.
    HookHandle nextHook = 1;
};

WindowState& state() {
    static WindowState s;
    return s;
}

} // namespace

void registerTopLevelWindow(WindowHandle handle, const std::string& className, const std::string& caption,
                            uint32_t processId) {
    // Called before the lock is taken, since the mutex is not recursive and unregistering locks it
    // too. Registering a handle again replaces its entry and drops its waiting messages.
    unregisterTopLevelWindow(handle);
    std::lock_guard guard(state().lock);
    state().windows.push_back({handle, className, caption, processId ? processId : currentProcessId()});
}

void unregisterTopLevelWindow(WindowHandle handle) {
    std::lock_guard guard(state().lock);
    std::erase_if(state().windows, [handle](const WindowEntry& w) { return w.handle == handle; });
    // Without this, a later window given the same handle would receive the old one's messages.
    state().queues.erase(handle);
}

// A null argument matches anything; of several matches the one registered first wins.
WindowHandle findWindow(const char* className, const char* caption) {
    std::lock_guard guard(state().lock);
    for (const WindowEntry& w : state().windows)
        if ((!className || w.className == className) && (!caption || w.caption == caption))
            return w.handle;
    return 0;
}

std::string getClassName(WindowHandle handle) {
    std::lock_guard guard(state().lock);
    for (const WindowEntry& w : state().windows)
        if (w.handle == handle)
            return w.className;
    return {};
}

uint32_t getWindowProcessId(WindowHandle handle) {
    std::lock_guard guard(state().lock);
    for (const WindowEntry& w : state().windows)
        if (w.handle == handle)
            return w.processId;
    return 0;
}

bool postMessage(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard guard(state().lock);
    const bool known = std::any_of(state().windows.begin(), state().windows.end(),
                                   [handle](const WindowEntry& w) { return w.handle == handle; });
    if (known)
        state().queues[handle].push_back({message, wParam, lParam});
    return known;
}

std::vector<WindowMessage> takeMessages(WindowHandle handle) {
    std::lock_guard guard(state().lock);
    std::vector<WindowMessage> messages;
    // The swap empties the queue under the lock, so a message is handed out once.
    messages.swap(state().queues[handle]);
    return messages;
}

void messageBeep(uint32_t) {} // no sound device is assumed

HookHandle setWindowsHookEx(int idHook, HookProc proc, void*, uint32_t threadId) {
    if (idHook != kShellHook || !proc)
        return 0;
    std::lock_guard guard(state().lock);
    const HookHandle handle = state().nextHook++;
    state().hooks.push_back({handle, proc, threadId ? threadId : currentThreadId()});
    return handle;
}

bool unhookWindowsHookEx(HookHandle hook) {
    std::lock_guard guard(state().lock);
    return std::erase_if(state().hooks, [hook](const WindowState::Hook& h) { return h.handle == hook; }) > 0;
}

// The hook that was installed before `hook` on the same thread gets the notification next.
intptr_t callNextHookEx(HookHandle hook, int code, uintptr_t wParam, intptr_t lParam) {
    HookProc next = nullptr;
    {
        std::lock_guard guard(state().lock);
        auto& hooks = state().hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(),
                               [hook](const WindowState::Hook& h) { return h.handle == hook; });
        if (it != hooks.end())
            for (auto before = it; before != hooks.begin();) {
                // Stepping back before looking skips the hook itself. With hook 1 on thread A, 2
                // on B and 3 on A, a call from 3 goes to 1; from 1 nothing is found and the result
                // is 0.
                --before;
                if (before->thread == it->thread) {
                    next = before->proc;
                    break;
                }
            }
    }
    // Called outside the lock: the procedure may itself call callNextHookEx, which would otherwise
    // deadlock.
    return next ? next(code, wParam, lParam) : 0;
}

void notifyShellHooks(int code, uintptr_t wParam, intptr_t lParam) {
    HookProc newest = nullptr;
    {
        std::lock_guard guard(state().lock);
        const uint32_t thread = currentThreadId();
        for (auto it = state().hooks.rbegin(); it != state().hooks.rend(); ++it)
            if (it->thread == thread) {
                newest = it->proc;
                break;
            }
    }
    if (newest)
        newest(code, wParam, lParam);
}

} // namespace platform
