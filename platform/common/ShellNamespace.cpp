#include "platform/ShellNamespace.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <set>

namespace platform {
namespace {

int64_t localMidnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

std::vector<ShellItem> historyPeriods(const std::vector<int64_t>& visitTimes, int64_t now) {
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    std::vector<ShellItem> periods{{"Today", localMidnight(today), INT64_MAX}};
    for (QDate day = today.addDays(-1); day >= monday; day = day.addDays(-1))
        periods.push_back({QLocale::c().dayName(day.dayOfWeek()).toStdString(), localMidnight(day),
                           localMidnight(day.addDays(1))});
    int64_t oldest = now;
    for (int64_t t : visitTimes)
        oldest = std::min(oldest, t);
    for (QDate start = monday.addDays(-7); localMidnight(start.addDays(7)) > oldest;
         start = start.addDays(-7))
        periods.push_back({"Week of " + start.toString(Qt::ISODate).toStdString(), localMidnight(start),
                           localMidnight(start.addDays(7))});
    periods.back().fromUtc =
        std::min(periods.back().fromUtc, oldest); // the oldest period takes all before it
    std::vector<ShellItem> used;
    for (const ShellItem& p : periods)
        if (std::any_of(visitTimes.begin(), visitTimes.end(),
                        [&](int64_t t) { return t >= p.fromUtc && t < p.toUtc; }))
            used.push_back(p);
    return used;
}

bool ShellItemEnum::Next(ShellItem& item) {
    if (next_ >= items_.size())
        return false;
    item = items_[next_++];
    return true;
}

std::unique_ptr<HistoryFolder> HistoryFolder::Bind() {
    return std::make_unique<HistoryFolder>(UrlHistoryStore::Create());
}

std::unique_ptr<ShellItemEnum> HistoryFolder::EnumObjects() {
    std::vector<int64_t> times;
    auto entries = store_->EnumUrls();
    StatUrl entry;
    while (entries->Next(entry))
        if (entry.lastVisited > 0)
            times.push_back(entry.lastVisited);
    return std::make_unique<ShellItemEnum>(historyPeriods(times, QDateTime::currentSecsSinceEpoch()));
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
    notifyShellHooks(HSHELL_WINDOWCREATED, dialog, 0);
    const std::vector<WindowMessage> answer = takeMessages(dialog);
    unregisterTopLevelWindow(dialog);
    const bool confirmed = std::any_of(answer.begin(), answer.end(), [](const WindowMessage& m) {
        return m.message == WM_KEYDOWN && m.wParam == VK_RETURN;
    });
    if (!confirmed)
        return false;
    bool all = true;
    for (const ShellItem& item : items_)
        all &= store_.DeleteVisitsBetween(item.fromUtc, item.toUtc);
    return all;
}

} // namespace platform
