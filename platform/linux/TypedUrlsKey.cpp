// TypedURLs: the addresses typed into the browsers' address bars, newest first, as url1..urlN, one
// value per profile and address, each naming its profile. An address that is no longer a value of
// its profile at the close loses its typed mark there; its history stays. A running browser's
// profiles keep theirs while the others change.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "ProfileDatabases.h"
#include "RegistryKeys.h"
#include "platform/Browsers.h"
#include "platform/Files.h"
#include "platform/RegistryValues.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

// Microseconds from 1601 to 1970. Taking them off turns a Chromium time into a Unix one:
// 13000000000000000 becomes 1355526400000000.
constexpr int64_t kWebkitToUnixMicro = 11644473600LL * 1000000;

struct Typed {
    std::string url;
    int64_t lastVisitMicro; // since 1970
    std::string profile;
};

using TypedByProfile = std::map<std::string, std::set<std::string>>; // profile name -> addresses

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
                       read.push_back({r[0], firefox ? t : t - kWebkitToUnixMicro, p.name});
                   })) {
        reason = db->LastError();
        return false;
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

// Takes the same list for every profile: an address the profile lacks matches no row, which is no
// error. It stops at the first failed statement and neither begins nor commits a transaction
// itself.
bool clearTypedMarks(SqliteDatabase& db, const BrowserProfile& p, const std::vector<std::string>& urls) {
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    for (const std::string& url : urls)
        if (!db.Exec(firefox ? "UPDATE moz_places SET typed = 0 WHERE url = ?1"
                             : "UPDATE urls SET typed_count = 0 WHERE url = ?1",
                     {url}))
            return false;
    return true;
}

// What the listed values that are no longer there took away from each profile. A value written
// back without a profile keeps its address in every profile.
TypedByProfile removedByProfile(const TypedByProfile& listed, const RegistryKey::Values& values) {
    TypedByProfile kept;
    std::set<std::string> keptEverywhere;
    for (const auto& [name, data] : values) {
        const std::string profile = typedUrlProfile(data);
        (profile.empty() ? keptEverywhere : kept[profile]).insert(stringValueText(data));
    }
    TypedByProfile removed;
    for (const auto& [profile, urls] : listed)
        for (const std::string& url : urls)
            if (!kept[profile].contains(url) && !keptEverywhere.contains(url))
                removed[profile].insert(url);
    return removed;
}

class TypedUrlsKey : public ProviderKey {
public:
    TypedUrlsKey(Values values, std::vector<BrowserProfile> profiles, TypedByProfile listed,
                 std::vector<std::string> unreadable)
        : ProviderKey(std::move(values), true), profiles_(std::move(profiles)), listed_(std::move(listed)) {
        setUnreadable(std::move(unreadable));
    }
    ~TypedUrlsKey() override { (void)Close(); } // an owner that cares closes it first and reads the result

private:
    // True when every profile that lost an address changed; the lister counts what went.
    bool commit(const Values& values) override {
        const TypedByProfile removed = removedByProfile(listed_, values);
        if (removed.empty())
            return true;
        // Decided for every profile before any changes, as the history clear is. A database skipped
        // because it cannot be read listed no address; a running browser's keeps its own.
        ProfileDatabaseChange how;
        how.database = [](const BrowserProfile& p) { return p.historyDatabase(); };
        how.change = [&](SqliteDatabase& db, const BrowserProfile& p) {
            const auto urls = removed.find(p.name);
            return urls == removed.end() ||
                   clearTypedMarks(db, p, std::vector<std::string>(urls->second.begin(), urls->second.end()));
        };
        how.skipUnreadable = UrlHistoryStore::SkipsUnreadableDatabases();
        // A running browser that loses nothing is no reason to call the change incomplete.
        std::vector<BrowserProfile> asked;
        for (const BrowserProfile& p : profiles_)
            if (removed.contains(p.name) || !isProfileRunning(p))
                asked.push_back(p);
        std::vector<DatabaseProblem> problems;
        return changeProfileDatabases(asked, how, problems);
    }

    std::vector<BrowserProfile> profiles_;
    TypedByProfile listed_;
};

} // namespace

std::unique_ptr<RegistryKey> openTypedUrlsKey() {
    std::vector<BrowserProfile> profiles = findBrowserProfiles();
    std::vector<Typed> typed;
    std::vector<std::string> unreadable;
    for (const BrowserProfile& p : profiles) {
        if (!fileExists(p.historyDatabase()))
            continue;
        std::string reason;
        if (!readTyped(p, typed, reason))
            unreadable.push_back(DatabaseProblem{p.name, false, reason}.description());
    }
    std::stable_sort(typed.begin(), typed.end(),
                     [](const Typed& a, const Typed& b) { return a.lastVisitMicro > b.lastVisitMicro; });
    RegistryKey::Values values;
    TypedByProfile listed;
    for (const Typed& t : typed)
        if (listed[t.profile].insert(t.url).second)
            values.emplace_back(typedUrlValueName(values.size()), typedUrlValueData(t.url, t.profile));
    return std::make_unique<TypedUrlsKey>(std::move(values), std::move(profiles), std::move(listed),
                                          std::move(unreadable));
}

} // namespace platform
