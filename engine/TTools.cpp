#include "TTools.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "ResultList.h"
#include "TextFormat.h"
#include "traces/TFormTraces.h"
#include "traces/THistoryTraces.h"
#include "traces/TKeyListTraces.h"
#include "traces/TRecentFilesTraces.h"
#include "traces/TSessionTraces.h"
#include "traces/TSiteDataTraces.h"
#include "traces/TUrlCacheTraces.h"

TTools::TTools(TTraceSources sources) : sources_(std::move(sources)) {
    categories_.push_back(std::make_unique<THistoryTraces>(sources_));
    categories_.push_back(std::make_unique<TUrlCacheTraces>(sources_, TUrlCacheTraces::Kind::Cookies));
    categories_.push_back(std::make_unique<TUrlCacheTraces>(sources_, TUrlCacheTraces::Kind::Cache));
    categories_.push_back(std::make_unique<TKeyListTraces>(sources_, TKeyListTraces::Kind::TypedUrls));
    categories_.push_back(std::make_unique<TRecentFilesTraces>(sources_));
    categories_.push_back(std::make_unique<TKeyListTraces>(sources_, TKeyListTraces::Kind::RunHistory));
    categories_.push_back(std::make_unique<TSessionTraces>(sources_));
    categories_.push_back(std::make_unique<TFormTraces>(sources_));
    categories_.push_back(std::make_unique<TSiteDataTraces>(sources_));
}

int TTools::CategoryOfWord(const std::string& word) const {
    for (size_t i = 0; i < categories_.size(); ++i)
        if (word == categories_[i]->Word())
            return int(i);
    return -1;
}

std::vector<std::string> TTools::FillCategories() {
    std::vector<std::string> items;
    for (const std::unique_ptr<TTraceSource>& category : categories_)
        items.emplace_back(category->Name());
    Category = tcCookies;
    ListTraces();
    return items;
}

bool TTools::SetCategory(int index) {
    // Choosing the current category again also returns false, so true means a real change. The
    // rows are not refilled here; that takes a call of ListTraces.
    if (index < 0 || size_t(index) >= categories_.size() || index == Category)
        return false;
    Category = index;
    return true;
}

void TTools::ListTraces() {
    if (Rows && hasCategory())
        Source(Category).List(*Rows);
}

int32_t TTools::DeleteTraces(TLog& log) {
    if (!Rows || !hasCategory())
        return 0;
    TTraceSource& category = Source(Category);
    const int32_t listed = Rows->count();
    int32_t deleted = 0;
    // One rule for every category: while one of its stores cannot be read, nothing of it changes
    // unless the user says to clear the others.
    if (SkipUnreadable || category.Unreadable().empty()) {
        category.SetProgress(TraceProgressBar);
        category.SetSkipUnreadable(SkipUnreadable);
        deleted = category.Delete(*Rows);
        category.SetSkipUnreadable(false);
        category.SetProgress(nullptr);
    }
    LastDeletionLine = std::string("Deleted ") + category.Name() + ": " + std::to_string(deleted) +
                       " in total " + std::to_string(listed) + ".";
    log.AddLine(LastDeletionLine, false);
    return deleted;
}

namespace {

// Three names A, B and C grow as "A", then "A, B", then "A, B and C". Both values go into one arg
// call, so a "%1" inside a name is not taken for a placeholder.
QString joinedNames(const std::vector<std::string>& names) {
    QString text;
    for (size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromStdString(names[i]);
        text = i == 0                  ? name
               : i + 1 == names.size() ? QCoreApplication::translate("TTools", "%1 and %2").arg(text, name)
                                       : text + ", " + name;
    }
    return text;
}

} // namespace

std::string TTools::DeletionSubject(bool clearAll) const {
    if (!Rows || !hasCategory())
        return {};
    int count = 0;
    for (const TTraceRow& row : *Rows)
        count += clearAll || row.checked ? 1 : 0;
    const std::vector<std::string> brands = Source(Category).Brands(*Rows, clearAll);
    const TTraceSource& source = Source(Category);
    const QString noun =
        QCoreApplication::translate("TraceNouns", count == 1 ? source.NounForOne() : source.Noun());
    if (brands.empty())
        return QCoreApplication::translate("TTools", "%1 %2").arg(count).arg(noun).toStdString();
    return QCoreApplication::translate("TTools", "%1 %2 from %3")
        .arg(count)
        .arg(noun, joinedNames(brands))
        .toStdString();
}

std::string TTools::DeletionQuestion(bool clearAll) const {
    return QCoreApplication::translate("TTools", "Delete %1? This cannot be undone.")
        .arg(QString::fromStdString(DeletionSubject(clearAll)))
        .toStdString();
}

std::vector<std::string> TTools::BusyBrowsers() const {
    if (!Rows || !hasCategory())
        return {};
    return Source(Category).BusyBrowsers(*Rows);
}

std::string TTools::WhyLeft(const TTraceRow& row) const {
    return hasCategory() ? Source(Category).WhyLeft(row) : std::string();
}

std::vector<std::string> TTools::Unreadable() const {
    return hasCategory() ? Source(Category).Unreadable() : std::vector<std::string>{};
}

namespace {

std::string subItem(const TTraceRow& row, size_t index) {
    return index < row.subItems.size() ? row.subItems[index] : std::string();
}

// Texts that do not read as their kind sort before every value.
int64_t numberKey(const TTraceRow& row) {
    const std::string text = subItem(row, 1);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return text.empty() || *end ? INT64_MIN : value;
}

int64_t dateKey(const TTraceRow& row) {
    auto t = UserDateFormat().parse(subItem(row, 1));
    return t ? t->sortKey() : INT64_MIN;
}

// Compares instead of subtracting, since a difference with INT64_MIN could overflow.
int sign(int64_t a, int64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}
int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

int TTools::Compare(const TTraceRow& a, const TTraceRow& b, int code) {
    switch (code) {
    case 1:
        return sign(ResultList::ComparePaths(a.caption, b.caption));
    case 2:
        return -sign(ResultList::ComparePaths(a.caption, b.caption));
    case 3:
        return sign(ResultList::ComparePaths(subItem(a, 0), subItem(b, 0)));
    case 4:
        return -sign(ResultList::ComparePaths(subItem(a, 0), subItem(b, 0)));
    case 5:
        return sign(numberKey(a), numberKey(b));
    case 6:
        return -sign(numberKey(a), numberKey(b));
    case 7:
        return sign(dateKey(a), dateKey(b));
    case 8:
        return -sign(dateKey(a), dateKey(b));
    default:
        return 0;
    }
}

void TTools::Sort(TTraceRows& rows, int code) {
    if (code != 0)
        rows.StableSort([code](const TTraceRow& a, const TTraceRow& b) { return Compare(a, b, code); });
}

TTraceClearing TTools::DeleteAfterAsking(bool everyRow, platform::ShellUi& shellUi, TLog& log) {
    TTraceClearing clearing;
    TTraceRows& rows = *Rows;
    const bool all = everyRow || (hasCategory() && Source(Category).IsClearOnly());
    const bool anyTicked =
        std::any_of(rows.begin(), rows.end(), [](const TTraceRow& r) { return r.checked; });
    if (!rows.empty() && (all || anyTicked) && !shellUi.confirm(DeletionQuestion(all))) {
        clearing.declined = true;
        clearing.left = rows.count();
        return clearing;
    }
    if (everyRow)
        rows.SetAllChecked(true);
    clearing.deleted = DeleteTraces(log);
    clearing.line = LastDeletionLine;
    clearing.left = rows.count();
    if (clearing.left > 0)
        clearing.busy = BusyBrowsers();
    clearing.unreadable = Unreadable();
    clearing.unusable = hasCategory() ? Source(Category).Unusable() : std::string();
    if (!clearing.unusable.empty())
        log.AddLine("Not cleared: " + clearing.unusable, false);
    return clearing;
}
