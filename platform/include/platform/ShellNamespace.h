#pragma once
// The shell's History folder: the browsers' history grouped by period (today, each earlier day of
// this week, then each earlier week), enumerated one item at a time, with a context menu whose
// "delete" verb removes those periods from every profile after a confirmation window that the
// thread's shell hooks are told of. On Windows the system's own History folder comes first, its
// items deleted by its own context menu.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/UrlHistory.h"
#include "platform/WindowList.h"

namespace platform {

struct ShellItem {
    std::string name;
    int64_t fromUtc; // the period, Unix seconds, [from, to)
    int64_t toUtc;
    std::shared_ptr<void> shellId = {}; // the system shell's own item, where the system has one
};

// The periods that hold visits, newest first, for a local time `now`.
std::vector<ShellItem> historyPeriods(const std::vector<int64_t>& visitTimes, int64_t now);
// The periods that hold the store's visits, as of now.
std::vector<ShellItem> visitedPeriods(UrlHistoryStore& store);

class ShellItemEnum {
public:
    explicit ShellItemEnum(std::vector<ShellItem> items) : items_(std::move(items)) {}
    bool Next(ShellItem& item);

private:
    std::vector<ShellItem> items_;
    size_t next_ = 0;
};

class ContextMenu {
public:
    ContextMenu(UrlHistoryStore& store, std::vector<ShellItem> items, WindowHandle owner,
                std::shared_ptr<void> shellFolder = {})
        : store_(store), items_(std::move(items)), owner_(owner), shellFolder_(std::move(shellFolder)) {}
    // "delete": a confirmation window (class "#32770") is created and the thread's shell hooks are
    // told; the items go when it was answered with Enter. False when nothing was deleted.
    [[nodiscard]] bool InvokeCommand(const std::string& verb);

private:
    UrlHistoryStore& store_;
    std::vector<ShellItem> items_;
    [[maybe_unused]] WindowHandle owner_; // the Windows shell's confirmation has it as its owner
    std::shared_ptr<void> shellFolder_;
};

class HistoryFolder {
public:
    explicit HistoryFolder(std::unique_ptr<UrlHistoryStore> store, std::shared_ptr<void> shellFolder = {})
        : store_(std::move(store)), shellFolder_(std::move(shellFolder)) {}
    // The History folder over the user's browser profiles.
    static std::unique_ptr<HistoryFolder> Bind();
    std::unique_ptr<ShellItemEnum> EnumObjects();
    std::unique_ptr<ContextMenu> GetUIObjectOf(WindowHandle owner, std::vector<ShellItem> items);

private:
    std::unique_ptr<UrlHistoryStore> store_;
    std::shared_ptr<void> shellFolder_; // the system shell's History folder, where the system has one
};

} // namespace platform
