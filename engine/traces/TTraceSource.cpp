/*
 * Shared machinery behind the trace categories: it reads a registry key into rows, empties a key,
 * deletes checked rows one source at a time, and tells which browsers the rows belong to. A
 * category supplies the specifics through callbacks and by overriding ProfileHolds, which links a
 * row to a profile. Brands, BusyBrowsers, WhyLeft and deleteBySource all rest on that link.
 * Profiles are asked for anew on each call, so nothing here caches them.
 */
#include "TTraceSource.h"

#include <algorithm>
#include <cstdint>

namespace {

// Values are read whatever their length: a long one must neither hide the values after it nor keep
// the key from being cleared.
constexpr size_t kNameChars = SIZE_MAX;
constexpr size_t kDataBytes = SIZE_MAX;

// The URL cache of the platform.
class PlatformUrlCache : public TUrlCacheAccess {
public:
    PlatformUrlCache() : cache_(platform::UrlCache::Create()) {}
    bool FindFirst(const std::string& pattern, platform::UrlCacheEntryInfo& entry) override {
        // A new search replaces the one before it; a null result means no entry was found, and
        // FindNext then answers false without touching the cache.
        find_ = cache_->FindFirstUrlCacheEntry(pattern, entry);
        return bool(find_);
    }
    bool FindNext(platform::UrlCacheEntryInfo& entry) override {
        return find_ && find_->FindNextUrlCacheEntry(entry);
    }
    void FindClose() override { find_.reset(); }
    std::vector<std::string> Unreadable() const override { return cache_->Unreadable(); }
    bool Delete(const std::string& name, const std::string& localFileName) override {
        return cache_->DeleteUrlCacheEntry(name, localFileName);
    }

private:
    std::unique_ptr<platform::UrlCache> cache_;
    // Declared after cache_, so a search still open is destroyed before the cache it came from.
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
    s.historyModule = TURLHistory::DefaultModuleFile();
    return s;
}

std::vector<platform::BrowserProfile> TTraceSource::profiles() const {
    // Calling an empty std::function would throw, so sources set up without a profile lookup count
    // as having no profiles.
    return sources_.browserProfiles ? sources_.browserProfiles() : std::vector<platform::BrowserProfile>{};
}

bool TTraceSource::ProfileHolds(const platform::BrowserProfile&, const TTraceRow&) const {
    // With this default Brands and BusyBrowsers come back empty, and deleteBySource finds no
    // profile and deletes nothing.
    return false;
}

namespace {

void addOnce(std::vector<std::string>& brands, const std::string& brand) {
    if (std::find(brands.begin(), brands.end(), brand) == brands.end())
        brands.push_back(brand);
}

} // namespace

std::vector<std::string> TTraceSource::everyBrand() const {
    std::vector<std::string> brands;
    for (const platform::BrowserProfile& p : profiles())
        addOnce(brands, p.brand);
    return brands;
}

std::vector<std::string> TTraceSource::Brands(const TTraceRows& rows, bool clearAll) const {
    std::vector<std::string> brands;
    for (const platform::BrowserProfile& p : profiles())
        if (std::any_of(rows.begin(), rows.end(), [&](const TTraceRow& row) {
                // With clearAll the unticked rows count too, since they go as well. Two Firefox
                // profiles that both hold rows still give one "Firefox".
                return (clearAll || row.checked) && ProfileHolds(p, row);
            }))
            addOnce(brands, p.brand);
    return brands;
}

std::vector<std::string> TTraceSource::BusyBrowsers(const TTraceRows& rows) const {
    std::vector<std::string> busy;
    if (rows.empty())
        return busy;
    for (const platform::BrowserProfile& p : profiles()) {
        const bool holds =
            std::any_of(rows.begin(), rows.end(), [&](const TTraceRow& row) { return ProfileHolds(p, row); });
        // Ticked or not, a row makes its profile count here. The running check comes second, so it
        // is made only for profiles that hold a row.
        if (holds && platform::isProfileRunning(p))
            busy.push_back(p.name);
    }
    return busy;
}

std::string TTraceSource::WhyLeft(const TTraceRow& row) const {
    for (const platform::BrowserProfile& p : profiles())
        if (ProfileHolds(p, row) && platform::isProfileRunning(p))
            return "kept while its browser runs";
    return "could not be changed";
}

std::vector<std::string> TTraceSource::listKey(
    std::string_view path,
    const std::function<void(const std::string&, const std::string&, std::vector<TTraceRow>&)>& value,
    TTraceRows& rows) const {
    std::vector<TTraceRow> listed;
    std::vector<std::string> unreadable;
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(path);
    if (key) {
        unreadable = key->Unreadable();
        std::string name, data;
        for (size_t i = 0;
             key->EnumValue(i, kNameChars, kDataBytes, name, data) == platform::RegResult::Success; ++i)
            value(name, data, listed);
        (void)key->Close(); // only read: there is nothing for the close to write
    }
    // Assigned even when the key did not open: the list is then emptied rather than left with rows
    // of an earlier listing.
    rows.assign(std::move(listed));
    return unreadable;
}

// The values before the first one that cannot be read go, last of them first: each removal then
// costs the same however long the key is.
int TTraceSource::emptyKey(platform::RegistryKey& key, const std::function<bool(const std::string&)>& isRow) {
    std::string name, data;
    size_t readable = 0;
    // Counts the leading values that can be read. If the value at index 3 of 5 fails, readable is
    // 3 and the loop below removes indexes 2, 1 and 0.
    while (key.EnumValue(readable, kNameChars, kDataBytes, name, data) == platform::RegResult::Success)
        ++readable;
    int removed = 0;
    for (size_t i = readable; i-- > 0;) {
        if (key.EnumValue(i, kNameChars, kDataBytes, name, data) != platform::RegResult::Success ||
            !key.DeleteValue(name))
            break;
        // The value is gone either way; isRow only decides whether it counts. Without isRow each
        // removed value adds one.
        removed += !isRow || isRow(name) ? 1 : 0;
    }
    return removed;
}

int32_t TTraceSource::deleteBySource(
    TTraceRows& rows,
    const std::function<bool(const platform::BrowserProfile&, const std::vector<TTraceRow>&)>& remove) {
    startProgress(rows);
    std::vector<std::string> sources;
    for (const TTraceRow& row : rows)
        if (row.checked && std::find(sources.begin(), sources.end(), row.source) == sources.end())
            sources.push_back(row.source);
    // Taken once, so that every group is matched against the same set of profiles.
    const std::vector<platform::BrowserProfile> all = profiles();
    int32_t deleted = 0;
    for (const std::string& source : sources) {
        std::vector<TTraceRow> group;
        for (const TTraceRow& row : rows)
            if (row.checked && row.source == source)
                group.push_back(row);
        // The first row speaks for its group: all rows in it share one source, so the first
        // profile that holds it is handed to `remove`.
        const auto profile = std::find_if(all.begin(), all.end(), [&](const platform::BrowserProfile& p) {
            return ProfileHolds(p, group.front());
        });
        // The bar moves for the whole group before the outcome is known, so refused groups also
        // count and the bar still reaches its maximum.
        for (size_t i = 0; i < group.size(); ++i)
            stepProgress();
        if (profile == all.end() || !remove(*profile, group))
            continue;
        // Backwards, because removeAt shifts the rows behind it: the indexes still to be visited
        // stay valid. Unchecked rows of the same source are kept.
        for (int i = rows.count(); i-- > 0;)
            if (rows[i].checked && rows[i].source == source)
                rows.removeAt(i);
        deleted += int32_t(group.size());
    }
    endProgress();
    return deleted;
}

void TTraceSource::startProgress(const TTraceRows& rows) {
    if (!progress_)
        return;
    const auto checked =
        std::count_if(rows.begin(), rows.end(), [](const TTraceRow& row) { return row.checked; });
    // One step per checked row, which is what deleteBySource takes.
    progress_->setMaximum(int(checked));
    progress_->setPosition(0);
}

void TTraceSource::stepProgress() {
    if (progress_)
        progress_->setPosition(progress_->position() + 1);
}

void TTraceSource::endProgress() {
    if (progress_)
        progress_->setPosition(0);
}
