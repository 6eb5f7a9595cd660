// The system's History folder (Internet Explorer's periods) first, then the browsers' periods. Its
// items are deleted by its own context menu, whose confirmation window the calling thread's shell
// hooks are told of; the browsers' periods leave their profiles.
// First: its constants share their names with the system headers' macros.
#include "platform/ShellNamespace.h"

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include "ComObjects.h"
#include "WinText.h"

namespace platform {
namespace {

// Members are destroyed in reverse order, so the folder interface is released before the COM scope
// ends; keep com declared first.
struct SystemHistoryFolder {
    win::ComScope com;
    win::Released<IShellFolder> folder;
};

// Null when any step fails; EnumObjects and InvokeCommand then carry on with the browsers' periods
// alone.
std::shared_ptr<SystemHistoryFolder> bindSystemFolder() {
    auto bound = std::make_shared<SystemHistoryFolder>();
    win::Released<IShellFolder> desktop;
    PIDLIST_ABSOLUTE history = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop.p)) ||
        FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_HISTORY, &history)))
        return nullptr;
    const HRESULT result = desktop.p->BindToObject(history, nullptr, IID_IShellFolder,
                                                   reinterpret_cast<void**>(&bound->folder.p));
    // The item list was allocated by the shell and belongs to the caller. It is freed before the
    // result is looked at, so a failed bind does not leak it.
    CoTaskMemFree(history);
    return SUCCEEDED(result) ? bound : nullptr;
}

std::vector<ShellItem> systemItems(IShellFolder* folder) {
    std::vector<ShellItem> items;
    win::Released<IEnumIDList> list;
    // Compared with S_OK, not tested by SUCCEEDED: S_FALSE also counts as success but comes with
    // no enumerator.
    if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &list.p) != S_OK || !list.p)
        return items;
    PITEMID_CHILD child = nullptr;
    while (list.p->Next(1, &child, nullptr) == S_OK) {
        // Takes ownership at once, so the id is freed even if a later step throws. The raw child
        // stays usable while this pointer or a copy of it lives.
        std::shared_ptr<void> id(child, CoTaskMemFree);
        STRRET name;
        wchar_t* text = nullptr;
        std::string shown;
        if (SUCCEEDED(folder->GetDisplayNameOf(child, SHGDN_INFOLDER, &name)) &&
            SUCCEEDED(StrRetToStrW(&name, child, &text)) && text) {
            shown = win::utf8(text);
            CoTaskMemFree(text);
        }
        // An item whose name could not be read is still listed, with an empty name. Its id is what
        // later marks it as a system item, so it carries no time range.
        items.push_back({shown, 0, 0, id});
    }
    return items;
}

// The system folder's items go through its own "delete": the shell asks, owned by `owner`.
bool deleteSystemItems(IShellFolder* folder, const std::vector<ShellItem>& items, WindowHandle owner) {
    // Borrowed pointers: the items keep ownership and must outlive the shell's command.
    std::vector<PCUITEMID_CHILD> ids;
    for (const ShellItem& item : items)
        if (item.shellId)
            ids.push_back(static_cast<PCUITEMID_CHILD>(item.shellId.get()));
    // A selection of browser periods alone leaves the shell nothing to do, which counts as
    // success.
    if (ids.empty())
        return true;
    win::Released<IContextMenu> menu;
    HWND window = reinterpret_cast<HWND>(owner);
    // One menu is made for all ids together, so a single command covers the whole selection.
    if (FAILED(folder->GetUIObjectOf(window, UINT(ids.size()), ids.data(), IID_IContextMenu, nullptr,
                                     reinterpret_cast<void**>(&menu.p))))
        return false;
    CMINVOKECOMMANDINFO command{};
    command.cbSize = sizeof command;
    command.hwnd = window;
    command.lpVerb = "delete";
    command.nShow = SW_SHOWNORMAL;
    return SUCCEEDED(menu.p->InvokeCommand(&command));
}

} // namespace

std::unique_ptr<HistoryFolder> HistoryFolder::Bind() {
    return std::make_unique<HistoryFolder>(UrlHistoryStore::Create(), bindSystemFolder());
}

std::unique_ptr<ShellItemEnum> HistoryFolder::EnumObjects() {
    std::vector<ShellItem> items;
    // The cast is unchecked: it relies on the pointer having come from bindSystemFolder, as Bind
    // arranges.
    if (auto system = std::static_pointer_cast<SystemHistoryFolder>(shellFolder_))
        items = systemItems(system->folder.p);
    for (ShellItem& period : visitedPeriods(*store_))
        items.push_back(std::move(period));
    return std::make_unique<ShellItemEnum>(std::move(items));
}

std::unique_ptr<ContextMenu> HistoryFolder::GetUIObjectOf(WindowHandle owner, std::vector<ShellItem> items) {
    if (items.empty())
        return nullptr;
    // Sharing the folder keeps it bound for as long as the menu needs it, even if this object goes
    // first.
    return std::make_unique<ContextMenu>(*store_, std::move(items), owner, shellFolder_);
}

bool ContextMenu::InvokeCommand(const std::string& verb) {
    if (verb != "delete")
        return false;
    auto system = std::static_pointer_cast<SystemHistoryFolder>(shellFolder_);
    bool all = !system || deleteSystemItems(system->folder.p, items_, owner_);
    // The periods are deleted even when the shell's part failed, and &= does not short-circuit: if
    // the first of three periods fails, the other two are still tried and the result is false.
    for (const ShellItem& item : items_)
        if (!item.shellId)
            all &= store_.DeleteVisitsBetween(item.fromUtc, item.toUtc);
    return all;
}

} // namespace platform
