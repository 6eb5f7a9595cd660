// TypedURLs: the addresses typed into the browsers' address bars, newest first, as url1..urlN. An
// address that is no longer a value at the close loses its typed mark; its history stays.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "ProfileDatabases.h"
#include "RegistryKeys.h"
#include "platform/Browsers.h"
#include "platform/Files.h"
#include "platform/RegistryValues.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

constexpr int64_t kWebkitToUnixMicro = 11644473600LL * 1000000;

struct Typed {
    std::string url;
    int64_t lastVisitMicro; // since 1970
};

// The profile's typed addresses; false, with the reason, when its database cannot be read.
bool readTyped(const BrowserProfile& p, std::vector<Typed>& out, std::string& reason) {
    auto db = SqliteDatabase::OpenSnapshot(p.historyDatabase(), &reason);
    if (!db)
        return false;
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    std::vector<Typed> read;
    if (!db->Query(firefox ? "SELECT url, IFNULL(last_visit_date, 0) FROM moz_places WHERE typed > 0"
                           : "SELECT url, last_visit_time FROM urls WHERE typed_count > 0",
                   {}, [&](const std::vector<std::string>& r) {
                       const int64_t t = std::strtoll(r[1].c_str(), nullptr, 10);
                       read.push_back({r[0], firefox ? t : t - kWebkitToUnixMicro});
                   })) {
        reason = db->LastError();
        return false;
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

bool clearTypedMarks(SqliteDatabase& db, const BrowserProfile& p, const std::vector<std::string>& urls) {
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    for (const std::string& url : urls)
        if (!db.Exec(firefox ? "UPDATE moz_places SET typed = 0 WHERE url = ?1"
                             : "UPDATE urls SET typed_count = 0 WHERE url = ?1",
                     {url}))
            return false;
    return true;
}

class TypedUrlsKey : public ProviderKey {
public:
    TypedUrlsKey(Values values, std::vector<BrowserProfile> profiles, std::set<std::string> urls,
                 bool writable, std::vector<std::string> unreadable)
        : ProviderKey(std::move(values), writable), profiles_(std::move(profiles)), urls_(std::move(urls)) {
        setUnreadable(std::move(unreadable));
    }
    ~TypedUrlsKey() override { (void)Close(); } // an owner that cares closes it first and reads the result

private:
    bool commit(const Values& values) override {
        std::set<std::string> kept;
        for (const auto& [name, data] : values)
            kept.insert(stringValueText(data));
        std::vector<std::string> removed;
        for (const std::string& url : urls_)
            if (!kept.contains(url))
                removed.push_back(url);
        if (removed.empty())
            return true;
        // Decided for every profile before any changes, as the history clear is. A database skipped
        // because it cannot be read listed no address.
        ProfileDatabaseChange how;
        how.database = [](const BrowserProfile& p) { return p.historyDatabase(); };
        how.change = [&](SqliteDatabase& db, const BrowserProfile& p) {
            return clearTypedMarks(db, p, removed);
        };
        how.skipUnreadable = UrlHistoryStore::SkipsUnreadableDatabases();
        how.busyStopsEveryProfile = true; // one listed address may stand for several profiles
        std::vector<DatabaseProblem> problems;
        return changeProfileDatabases(profiles_, how, problems);
    }

    std::vector<BrowserProfile> profiles_;
    std::set<std::string> urls_;
};

} // namespace

std::unique_ptr<RegistryKey> openTypedUrlsKey() {
    std::vector<BrowserProfile> profiles = findBrowserProfiles();
    std::vector<Typed> typed;
    std::vector<std::string> unreadable;
    bool writable = true;
    for (const BrowserProfile& p : profiles) {
        if (!fileExists(p.historyDatabase()))
            continue;
        std::string reason;
        if (!readTyped(p, typed, reason))
            unreadable.push_back(DatabaseProblem{p.name, false, reason}.description());
        if (isProfileRunning(p))
            writable = false; // a running browser's files are never changed
    }
    std::stable_sort(typed.begin(), typed.end(),
                     [](const Typed& a, const Typed& b) { return a.lastVisitMicro > b.lastVisitMicro; });
    RegistryKey::Values values;
    std::set<std::string> urls;
    for (const Typed& t : typed)
        if (urls.insert(t.url).second)
            values.emplace_back(typedUrlValueName(values.size()), stringValueData(t.url));
    return std::make_unique<TypedUrlsKey>(std::move(values), std::move(profiles), std::move(urls), writable,
                                          std::move(unreadable));
}

} // namespace platform
