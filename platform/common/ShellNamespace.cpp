/*
 * Sorts visit times into today, the earlier days of this week and the whole weeks before it.
 * historyPeriods lays out adjoining ranges in local time, newest first, and keeps those with a
 * visit; visitedPeriods feeds it from a store.
 */
#include "platform/ShellNamespace.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <set>

namespace platform {
namespace {

int64_t localMidnight(const QDate& day) {
    // Going through the calendar keeps the borders right when a clock change makes a day 23 or 25
    // hours long.
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

std::vector<ShellItem> historyPeriods(const std::vector<int64_t>& visitTimes, int64_t now) {
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    // Qt counts Monday as 1, so a Wednesday goes back 1 - 3 = -2 days.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // Today has no upper end, so a visit time ahead of now still falls into it.
    std::vector<ShellItem> periods{{"Today", localMidnight(today), INT64_MAX}};
    for (QDate day = today.addDays(-1); day >= monday; day = day.addDays(-1))
        periods.push_back({QLocale::c().dayName(day.dayOfWeek()).toStdString(), localMidnight(day),
                           localMidnight(day.addDays(1))});
    int64_t oldest = now;
    for (int64_t t : visitTimes)
        oldest = std::min(oldest, t);
    // A week is added while its end lies after the oldest visit. If that visit was this Monday or
    // later, there are none.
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

std::vector<ShellItem> visitedPeriods(UrlHistoryStore& store) {
    std::vector<int64_t> times;
    auto entries = store.EnumUrls();
    StatUrl entry;
    // A time of 0 must not get through: it would make historyPeriods lay out weeks back to 1970.
    while (entries->Next(entry))
        if (entry.lastVisited > 0)
            times.push_back(entry.lastVisited);
    return historyPeriods(times, QDateTime::currentSecsSinceEpoch());
}

bool ShellItemEnum::Next(ShellItem& item) {
    if (next_ >= items_.size())
        return false;
    item = items_[next_++];
    return true;
}

} // namespace platform
