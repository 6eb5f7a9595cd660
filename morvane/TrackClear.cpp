#include "TrackClear.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/ShellNamespace.h"

// Global because the hook procedure receives no context of its own yet needs the handle to pass
// notifications on.
platform::HookHandle HookHandle = 0;

namespace {

// Works on a copy of the record the caller has zeroed; copying one byte less than the buffer keeps
// the final zero. The count is reset too, since late failures come after it was set.
TrackClearResult failure(TrackClearResult result, const char* message) {
    result.Succeeded = 0;
    result.ItemCount = 0;
    std::strncpy(result.Message, message, sizeof result.Message - 1);
    return result;
}

} // namespace

intptr_t ConfirmHook(int code, uintptr_t wParam, intptr_t lParam) {
    platform::messageBeep(0);
    if (code == platform::kWindowCreated) {
        char className[500] = {};
        const std::string name = platform::getClassName(wParam);
        std::strncpy(className, name.c_str(), sizeof className - 1);
        if (std::strcmp(className, "#32770") == 0 &&
            platform::getWindowProcessId(wParam) == platform::currentProcessId()) {
            platform::postMessage(wParam, platform::kKeyDownMessage, platform::kReturnKey, 0);
            platform::postMessage(wParam, platform::kKeyUpMessage, platform::kReturnKey, 0);
        }
    }
    return platform::callNextHookEx(HookHandle, code, wParam, lParam);
}

extern "C" TrackClearResult TrackClearPlugIn(uint8_t CheckOnly) {
    TrackClearResult result;
    std::memset(&result, 0, sizeof result);
    result.Succeeded = 1;

    std::unique_ptr<platform::HistoryFolder> history = platform::HistoryFolder::Bind();
    if (!history)
        return failure(result, "Can not Get History Folder");
    std::unique_ptr<platform::ShellItemEnum> items = history->EnumObjects();
    if (!items)
        return failure(result, "Can not Get contents of the history folder");
    std::vector<platform::ShellItem> gathered;
    platform::ShellItem item;
    while (gathered.size() < kMaxItems && items->Next(item))
        gathered.push_back(item);
    if (gathered.empty())
        return failure(result, "No contents under history folder");
    const platform::WindowHandle owner = platform::findWindow(kMainWindowClass, kMainWindowCaption);
    std::unique_ptr<platform::ContextMenu> menu = history->GetUIObjectOf(owner, gathered);
    if (!menu)
        return failure(result, "Can not invoke context menu");
    result.ItemCount = uint32_t(gathered.size());
    if (CheckOnly)
        return result;

    // A running browser's profiles keep their history; the others are cleared, and the result says
    // that not all of it went.
    std::unique_ptr<platform::UrlHistoryStore> store = platform::UrlHistoryStore::Create();
    if (!store)
        return failure(result, "Can not clear the history store");
    HookHandle =
        platform::setWindowsHookEx(platform::kShellHook, ConfirmHook, nullptr, platform::currentThreadId());
    // What the command leaves goes with the whole store's clear below, which alone decides the result.
    (void)menu->InvokeCommand("delete");
    platform::unhookWindowsHookEx(HookHandle);
    HookHandle = 0;
    // The store is cleared as a whole after the periods; when that fails the history is still
    // there, and the caller must not count anything as deleted.
    if (!store->ClearHistory())
        return failure(result, "Can not clear the history store");
    return result;
}
