#include "TTools.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "TResultList.h"
#include "TextFormat.h"
#include "platform/RegistryValues.h"
#include "platform/Text.h"

namespace {

constexpr size_t kNameChars = 99; // a 100-character buffer with its terminating zero
constexpr size_t kDataBytes = 2000;

// The URL cache of the platform.
class PlatformUrlCache : public TUrlCacheAccess {
public:
    PlatformUrlCache() : cache_(platform::UrlCache::Create()) {}
    bool FindFirst(const std::string& pattern, platform::UrlCacheEntryInfo& entry) override {
        find_ = cache_->FindFirstUrlCacheEntry(pattern, entry);
        return bool(find_);
    }
    bool FindNext(platform::UrlCacheEntryInfo& entry) override {
        return find_ && find_->FindNextUrlCacheEntry(entry);
    }
    void FindClose() override { find_.reset(); }
    bool Delete(const std::string& name, const std::string& localFileName) override {
        return cache_->DeleteUrlCacheEntry(name, localFileName);
    }

private:
    std::unique_ptr<platform::UrlCache> cache_;
    std::unique_ptr<platform::UrlCacheFind> find_;
};

} // namespace

std::unique_ptr<TUrlCacheAccess> TUrlCacheAccess::Platform() {
    return std::make_unique<PlatformUrlCache>();
}

TTraceSources TTraceSources::Platform() {
    TTraceSources s;
    s.openKey = [](std::string_view path) {
        return platform::openRegistryKey(platform::RegistryRoot::CurrentUser, path);
    };
    s.urlCache = [] { return TUrlCacheAccess::Platform(); };
    s.browserProfiles = platform::findBrowserProfiles;
    return s;
}

TTools::TTools(TTraceSources sources) : History(sources.historyModule), sources_(std::move(sources)) {}

// The windows show these texts translated (context "TTools").
const std::array<const char*, 6>& TTools::CategoryTexts() {
    static const std::array<const char*, 6> texts{
        QT_TRANSLATE_NOOP("TTools", "Browser History"), QT_TRANSLATE_NOOP("TTools", "Browser Cookies"),
        QT_TRANSLATE_NOOP("TTools", "Browser Cache"),   QT_TRANSLATE_NOOP("TTools", "Browser Typed URLs"),
        QT_TRANSLATE_NOOP("TTools", "Recent Files"),    QT_TRANSLATE_NOOP("TTools", "Run History")};
    return texts;
}

std::array<const char*, 3> TTools::ColumnCaptions(int category) {
    switch (category) {
    case tcHistory:
        return {QT_TRANSLATE_NOOP("TTools", "URL"), QT_TRANSLATE_NOOP("TTools", "Title"),
                QT_TRANSLATE_NOOP("TTools", "Last Visited")};
    case tcCookies:
        return {QT_TRANSLATE_NOOP("TTools", "Cookies"), QT_TRANSLATE_NOOP("TTools", "File"),
                QT_TRANSLATE_NOOP("TTools", "Size")};
    case tcCache:
        return {QT_TRANSLATE_NOOP("TTools", "URL"), QT_TRANSLATE_NOOP("TTools", "File"),
                QT_TRANSLATE_NOOP("TTools", "Size")};
    case tcTypedUrls:
        return {QT_TRANSLATE_NOOP("TTools", "URL"), QT_TRANSLATE_NOOP("TTools", "(Unused)"),
                QT_TRANSLATE_NOOP("TTools", "(Unused)")};
    case tcRecentDocs:
        return {QT_TRANSLATE_NOOP("TTools", "File Name"), QT_TRANSLATE_NOOP("TTools", "(Unused)"),
                QT_TRANSLATE_NOOP("TTools", "(Unused)")};
    case tcRunList:
        return {QT_TRANSLATE_NOOP("TTools", "Path Name"), QT_TRANSLATE_NOOP("TTools", "(Unused)"),
                QT_TRANSLATE_NOOP("TTools", "(Unused)")};
    default:
        return {"", "", ""};
    }
}

std::vector<std::string> TTools::FillCategories() {
    std::vector<std::string> items(CategoryTexts().begin(), CategoryTexts().end());
    Category = tcCookies;
    ListTraces();
    return items;
}

bool TTools::SetCategory(int index) {
    if (index < 0 || index > 5 || index == Category)
        return false;
    Category = index;
    return true;
}

void TTools::ListTraces() {
    if (!Rows)
        return;
    switch (Category) {
    case tcHistory:
        History.Rows = Rows;
        History.ListHistory();
        break;
    case tcCookies:
        ListCookies();
        break;
    case tcCache:
        ListCache();
        break;
    case tcTypedUrls:
        ListTypedUrls();
        break;
    case tcRecentDocs:
        ListRecentDocs();
        break;
    case tcRunList:
        ListRunList();
        break;
    default:
        break;
    }
}

int32_t TTools::DeleteTraces(TLog& log) {
    if (!Rows || Category < 0 || Category > 5)
        return 0;
    static const char* prefixes[] = {
        "Deleted Browser History: ",    "Deleted Browser Cookies: ", "Deleted Browser Cache: ",
        "Deleted Browser Typed URLs: ", "Deleted Recent Files: ",    "Deleted Run History: "};
    const int32_t listed = Rows->count();
    int32_t deleted = 0;
    switch (Category) {
    case tcHistory:
        History.Rows = Rows;
        deleted = History.ClearAll();
        break;
    case tcCookies:
        deleted = DeleteCookies();
        break;
    case tcCache:
        deleted = DeleteCache();
        break;
    case tcTypedUrls:
        deleted = DeleteTypedUrls();
        break;
    case tcRecentDocs:
        deleted = ClearRecentDocs();
        break;
    case tcRunList:
        deleted = DeleteRunList();
        break;
    }
    LastDeletionLine =
        prefixes[Category] + std::to_string(deleted) + " in total " + std::to_string(listed) + ".";
    log.AddLine(LastDeletionLine, false);
    return deleted;
}

namespace {

const char* categoryNoun(int category) {
    switch (category) {
    case tcHistory:
        return "history entries";
    case tcCookies:
        return "cookies";
    case tcCache:
        return "cache entries";
    case tcTypedUrls:
        return "typed addresses";
    case tcRecentDocs:
        return "recent files";
    default:
        return "run history entries";
    }
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

bool holdsRow(const platform::BrowserProfile& p, const std::string& source) {
    return source == p.cookieDatabase() || source.starts_with(p.cacheFolder + "/");
}

} // namespace

// The browsers the rows come from: by each row's source for cookies and cache; every browser with
// history for the categories that change them all.
std::vector<std::string> TTools::brandsOfRows(bool clearAll) const {
    std::vector<std::string> brands;
    if (!sources_.browserProfiles || Category == tcRecentDocs || Category == tcRunList)
        return brands;
    for (const platform::BrowserProfile& p : sources_.browserProfiles()) {
        bool involved = Category == tcHistory || Category == tcTypedUrls;
        for (const TraceRow& row : *Rows)
            involved = involved || ((clearAll || row.checked) && holdsRow(p, row.source));
        if (involved && std::find(brands.begin(), brands.end(), p.brand) == brands.end())
            brands.push_back(p.brand);
    }
    return brands;
}

std::string TTools::DeletionSubject(bool clearAll) const {
    if (!Rows)
        return {};
    int count = 0;
    for (const TraceRow& row : *Rows)
        count += clearAll || row.checked ? 1 : 0;
    const std::vector<std::string> brands = brandsOfRows(clearAll);
    return std::to_string(count) + " " + categoryNoun(Category) +
           (brands.empty() ? std::string() : " from " + joinedNames(brands));
}

std::string TTools::DeletionQuestion(bool clearAll) const {
    return "Delete " + DeletionSubject(clearAll) + "? This cannot be undone.";
}

std::vector<std::string> TTools::BusyBrowsers() const {
    if (Category == tcHistory)
        return History.BusyBrowsers;
    std::vector<std::string> busy;
    if (!sources_.browserProfiles || !Rows || Rows->empty())
        return busy;
    for (const platform::BrowserProfile& p : sources_.browserProfiles()) {
        bool holds = Category == tcTypedUrls;
        for (const TraceRow& row : *Rows)
            holds = holds || holdsRow(p, row.source);
        if (holds && platform::isProfileRunning(p))
            busy.push_back(p.name);
    }
    return busy;
}

void TTools::listCache(bool cookies) {
    std::vector<TraceRow> rows;
    std::unique_ptr<TUrlCacheAccess> cache = sources_.urlCache();
    platform::UrlCacheEntryInfo entry;
    for (bool more = cache->FindFirst(cookies ? "Cookie:" : "", entry); more; more = cache->FindNext(entry)) {
        if (!cookies &&
            (entry.cacheEntryType & (platform::COOKIE_CACHE_ENTRY | platform::URLHISTORY_CACHE_ENTRY)))
            continue;
        rows.push_back({entry.sourceUrlName,
                        {entry.localFileName, std::to_string(entry.sizeLow)},
                        false,
                        entry.localFileName});
    }
    cache->FindClose();
    Rows->assign(std::move(rows));
}

void TTools::listKey(
    std::string_view path,
    const std::function<void(const std::string&, const std::string&, std::vector<TraceRow>&)>& value) {
    std::vector<TraceRow> rows;
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(path);
    if (key) {
        std::string name, data;
        for (size_t i = 0;
             key->EnumValue(i, kNameChars, kDataBytes, name, data) == platform::RegResult::Success; ++i)
            value(name, data, rows);
        key->Close();
    }
    Rows->assign(std::move(rows));
}

void TTools::ListTypedUrls() {
    listKey(platform::kTypedUrlsKey,
            [](const std::string&, const std::string& data, std::vector<TraceRow>& rows) {
                rows.push_back({platform::stringValueText(data), {}, false, {}});
            });
}

void TTools::ListRunList() {
    listKey(platform::kRunMruKey, [](const std::string& name, const std::string& data,
                                     std::vector<TraceRow>& rows) {
        if (platform::isListIndexValueName(name, false))
            return;
        const std::string text = platform::stringValueText(data); // less the "\1" after each command
        rows.push_back({text.size() < 2 ? std::string() : text.substr(0, text.size() - 2), {}, false, {}});
    });
}

void TTools::ListRecentDocs() {
    listKey(platform::kRecentDocsKey,
            [](const std::string& name, const std::string& data, std::vector<TraceRow>& rows) {
                if (!platform::isListIndexValueName(name, true))
                    rows.push_back({platform::wideStringValueText(data), {}, true, {}});
            });
}

void TTools::startProgress() {
    if (!TraceProgressBar)
        return;
    int checked = 0;
    for (const TraceRow& row : *Rows)
        checked += row.checked ? 1 : 0;
    TraceProgressBar->setMaximum(checked);
    TraceProgressBar->setPosition(0);
}

void TTools::stepProgress() {
    if (TraceProgressBar)
        TraceProgressBar->setPosition(TraceProgressBar->position() + 1);
}

void TTools::endProgress() {
    if (TraceProgressBar)
        TraceProgressBar->setPosition(0);
}

// A failed deletion keeps its row and the last kept index, so the row is tried again after the
// next successful removal.
int32_t TTools::deleteCacheRows() {
    startProgress();
    std::unique_ptr<TUrlCacheAccess> cache = sources_.urlCache();
    int32_t deleted = 0;
    int lastKept = -1;
    for (int i = 0; i < Rows->count();) {
        if (!(*Rows)[i].checked) {
            lastKept = i++;
            continue;
        }
        const bool ok = cache->Delete((*Rows)[i].caption, (*Rows)[i].source);
        stepProgress();
        if (ok) {
            Rows->removeAt(i);
            ++deleted;
            i = lastKept + 1;
        } else {
            ++i;
        }
    }
    endProgress();
    return deleted;
}

namespace {

// Whether the key holds a value for every row the list keeps.
bool everyRowWritten(const platform::RegistryKey& key, const TTraceRows& rows, bool runList) {
    std::vector<std::string> texts;
    std::string name, data;
    for (size_t i = 0; key.EnumValue(i, SIZE_MAX, SIZE_MAX, name, data) == platform::RegResult::Success;
         ++i) {
        std::optional<std::string> text =
            runList ? platform::runCommandOf(data) : platform::stringValueText(data);
        if (text && !platform::isListIndexValueName(name, false))
            texts.push_back(std::move(*text));
    }
    for (const TraceRow& row : rows) {
        auto found = std::find(texts.begin(), texts.end(), row.caption);
        if (found == texts.end())
            return false;
        texts.erase(found);
    }
    return true;
}

} // namespace

// The values before the first one that cannot be read go, last of them first: each removal then
// costs the same however long the key is.
int TTools::emptyKey(platform::RegistryKey& key) {
    std::string name, data;
    size_t readable = 0;
    while (key.EnumValue(readable, kNameChars, kDataBytes, name, data) == platform::RegResult::Success)
        ++readable;
    int removed = 0;
    for (size_t i = readable; i-- > 0; ++removed)
        if (key.EnumValue(i, kNameChars, kDataBytes, name, data) != platform::RegResult::Success ||
            !key.DeleteValue(name))
            break;
    return removed;
}

// The key is emptied and written again from the rows that stay, in the order the list shows them.
// All or nothing: when the key does not empty, a kept row cannot be written back or the change
// cannot be committed, the key keeps what it held, the list what it showed, and nothing counts.
int32_t TTools::rewriteKey(std::string_view path, bool runList) {
    startProgress();
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(path);
    if (!key) {
        endProgress();
        return 0;
    }
    const std::vector<TraceRow> before(Rows->begin(), Rows->end());
    emptyKey(*key);
    std::string name, data;
    if (key->EnumValue(0, SIZE_MAX, SIZE_MAX, name, data) != platform::RegResult::NoMoreItems) {
        key->Abandon();
        endProgress();
        return 0;
    }
    int32_t removed = 0;
    int lastKept = -1;
    int counter = 1;
    for (int i = 0; i < Rows->count();) {
        const TraceRow& row = (*Rows)[i];
        if (row.checked) {
            Rows->removeAt(i);
            stepProgress();
            ++removed;
            i = lastKept + 1;
            continue;
        }
        const size_t index = size_t(counter - 1);
        const std::string valueName =
            runList ? platform::runListValueName(index) : platform::typedUrlValueName(index);
        const std::string valueData =
            runList ? platform::runCommandData(row.caption) : platform::stringValueData(row.caption);
        if (key->SetValue(valueName, valueData)) {
            lastKept = i;
            ++counter;
        }
        ++i;
    }
    bool complete = everyRowWritten(*key, *Rows, runList);
    if (runList)
        complete = key->SetValue("MRUList", platform::rewrittenRunListIndexData()) && complete;
    endProgress();
    if (!complete) {
        key->Abandon();
        Rows->assign(before);
        return 0;
    }
    if (!key->Close()) {
        Rows->assign(before);
        return 0;
    }
    return removed;
}

int32_t TTools::ClearRecentDocs() {
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(platform::kRecentDocsKey);
    if (!key)
        return 0;
    const int removed = emptyKey(*key);
    if (!key->Close())
        return 0;
    Rows->clear();
    return removed;
}

TSortColumn TTools::SortColumn(int category, int column) {
    // Names ascending first; the size first with the largest, the visit first with the oldest.
    const TSortColumn name{1, 2}, second{3, 4}, size{6, 5}, visited{7, 8};
    switch (category) {
    case tcHistory:
        return column == 0 ? name : column == 1 ? second : column == 2 ? visited : TSortColumn{};
    case tcCookies:
    case tcCache:
        return column == 0 ? name : column == 1 ? second : column == 2 ? size : TSortColumn{};
    case tcTypedUrls:
    case tcRunList:
        return column == 0 ? name : TSortColumn{};
    default:
        return {};
    }
}

namespace {

std::string subItem(const TraceRow& row, size_t index) {
    return index < row.subItems.size() ? row.subItems[index] : std::string();
}

// Texts that do not read as their kind sort before every value.
int64_t numberKey(const TraceRow& row) {
    const std::string text = subItem(row, 1);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return text.empty() || *end ? INT64_MIN : value;
}

int64_t dateKey(const TraceRow& row) {
    auto t = UserDateFormat().parse(subItem(row, 1));
    return t ? t->sortKey() : INT64_MIN;
}

int sign(int64_t a, int64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}
int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

int TTools::Compare(const TraceRow& a, const TraceRow& b, int code) {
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
        rows.StableSort([code](const TraceRow& a, const TraceRow& b) { return Compare(a, b, code); });
}

TTraceClearing TTools::DeleteAfterAsking(bool everyRow, platform::ShellUi& shellUi, TLog& log) {
    TTraceClearing clearing;
    TTraceRows& rows = *Rows;
    const bool all = everyRow || IsClearOnly(Category);
    const bool anyTicked = std::any_of(rows.begin(), rows.end(), [](const TraceRow& r) { return r.checked; });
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
    return clearing;
}
