// The History folder over the browsers' profiles: its items are the periods that hold visits,
// and deleting them asks in a standard confirmation window that the thread's shell hooks are told
// of, as the shell's own does.
#include <algorithm>

#include "platform/ShellNamespace.h"

namespace platform {

std::unique_ptr<HistoryFolder> HistoryFolder::Bind() {
    return std::make_unique<HistoryFolder>(UrlHistoryStore::Create());
}

std::unique_ptr<ShellItemEnum> HistoryFolder::EnumObjects() {
    return std::make_unique<ShellItemEnum>(visitedPeriods(*store_));
}

std::unique_ptr<ContextMenu> HistoryFolder::GetUIObjectOf(WindowHandle owner, std::vector<ShellItem> items) {
    if (items.empty())
        return nullptr;
    return std::make_unique<ContextMenu>(*store_, std::move(items), owner);
}

bool ContextMenu::InvokeCommand(const std::string& verb) {
    if (verb != "delete")
        return false;
    // The confirmation: a standard dialog window of this thread that a shell hook may answer.
    static int confirmations = 0;
    const WindowHandle dialog = WindowHandle(0xD1A10000u + uintptr_t(++confirmations));
    registerTopLevelWindow(dialog, "#32770", "Confirm Delete");
    notifyShellHooks(kWindowCreated, dialog, 0);
    const std::vector<WindowMessage> answer = takeMessages(dialog);
    unregisterTopLevelWindow(dialog);
    const bool confirmed = std::any_of(answer.begin(), answer.end(), [](const WindowMessage& m) {
        return m.message == kKeyDownMessage && m.wParam == kReturnKey;
    });
    if (!confirmed)
        return false;
    bool all = true;
    for (const ShellItem& item : items_)
        all &= store_.DeleteVisitsBetween(item.fromUtc, item.toUtc);
    return all;
}

} // namespace platform
