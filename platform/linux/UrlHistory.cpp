/*
 * Lists the addresses in the browsers' history databases and deletes visits from them, for both
 * the Firefox and the Chromium schema. A listing is read in full from a snapshot of each profile,
 * and the enumerator then walks that copy, filtering by prefix. A deletion runs as one transaction
 * per profile: the visits go first, then the cleanup steps bring the tables that depend on them
 * into line. Profiles succeed or fail separately, so a false result can still mean that some of
 * them were changed.
 */
#include "platform/UrlHistory.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

constexpr int64_t kWebkitToUnixSeconds = 11644473600LL;

int64_t toInt(const std::string& text) {
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

// Times as the stores keep them: Firefox in microseconds since 1970, Chromium since 1601.
std::string storeTime(const BrowserProfile& p, int64_t unixSeconds) {
    // 2^40 seconds plus the 1601 offset, times 1000000, is about 1.1e18, well inside int64_t; an
    // unclamped open end such as INT64_MAX would overflow in the multiplication.
    unixSeconds =
        std::clamp<int64_t>(unixSeconds, -(int64_t(1) << 40), int64_t(1) << 40); // open ends stay in range
    // Unix second 0 gives 0 for Firefox and 11644473600000000 for Chromium.
    const int64_t micro = p.kind == BrowserProfile::Kind::Firefox
                              ? unixSeconds * 1000000
                              : (unixSeconds + kWebkitToUnixSeconds) * 1000000;
    return std::to_string(micro);
}

// Appends to `out`; a profile whose snapshot does not open adds no entries and the listing goes on
// without it.
void readProfile(const BrowserProfile& p, std::vector<StatUrl>& out) {
    auto db = SqliteDatabase::OpenSnapshot(p.historyDatabase());
    if (!db)
        return;
    if (p.kind == BrowserProfile::Kind::Firefox) {
        db->Query("SELECT url, title, last_visit_date FROM moz_places WHERE last_visit_date IS NOT NULL", {},
                  [&](const std::vector<std::string>& r) {
                      out.push_back({r[0], r[1], toInt(r[2]) / 1000000});
                  });
    } else {
        db->Query("SELECT url, title, last_visit_time FROM urls", {}, [&](const std::vector<std::string>& r) {
            const int64_t t = toInt(r[2]);
            // A time of 0 stays 0 instead of turning into a date in 1601. 13000000000000000
            // becomes 13000000000 - 11644473600 = 1355526400.
            out.push_back({r[0], r[1], t > 0 ? t / 1000000 - kWebkitToUnixSeconds : 0});
        });
    }
}

// Statements that run when their table exists; the first ones are required.
struct Step {
    const char* table;
    const char* sql;
    // Whether a missing table fails the whole run or just skips this step.
    bool required;
};

// Stops at the first failure with the earlier steps already executed, so the caller must hold a
// transaction and roll it back.
bool runSteps(SqliteDatabase& db, const std::vector<Step>& steps, const std::vector<std::string>& params) {
    for (const Step& step : steps) {
        if (!db.HasTable(step.table)) {
            if (step.required)
                return false;
            continue;
        }
        // SQLite refuses to bind a parameter that a statement does not have, so the values go only
        // to statements with a placeholder.
        if (!db.Exec(step.sql, std::string(step.sql).find('?') == std::string::npos
                                   ? std::vector<std::string>{}
                                   : params))
            return false;
    }
    return true;
}

// Visits go; a place no bookmark keeps goes with its last visit; kept places lose their counts.
const std::vector<Step> kFirefoxCleanup = {
    {"moz_places",
     "DELETE FROM moz_places WHERE foreign_count = 0 AND id NOT IN (SELECT place_id FROM moz_historyvisits)",
     true},
    {"moz_places",
     "UPDATE moz_places SET visit_count = (SELECT COUNT(*) FROM moz_historyvisits v WHERE v.place_id = "
     "moz_places.id), "
     "last_visit_date = (SELECT MAX(visit_date) FROM moz_historyvisits v WHERE v.place_id = moz_places.id)",
     true},
    {"moz_inputhistory", "DELETE FROM moz_inputhistory WHERE place_id NOT IN (SELECT id FROM moz_places)",
     false},
    {"moz_annos", "DELETE FROM moz_annos WHERE place_id NOT IN (SELECT id FROM moz_places)", false},
    {"moz_places_metadata",
     "DELETE FROM moz_places_metadata WHERE place_id NOT IN (SELECT id FROM moz_places)", false},
    {"moz_origins",
     "DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL)",
     false},
};

// Order matters: each step looks at what the earlier ones left. When url 7 loses its last visit,
// its row goes first, then the search terms and segments that point to 7, and then the usage rows
// of those segments. With segment_usage ahead of segments, those usage rows would stay behind.
const std::vector<Step> kChromiumCleanup = {
    {"urls", "DELETE FROM urls WHERE id NOT IN (SELECT url FROM visits)", true},
    {"urls", "UPDATE urls SET visit_count = (SELECT COUNT(*) FROM visits v WHERE v.url = urls.id)", true},
    {"keyword_search_terms", "DELETE FROM keyword_search_terms WHERE url_id NOT IN (SELECT id FROM urls)",
     false},
    {"segments", "DELETE FROM segments WHERE url_id NOT IN (SELECT id FROM urls)", false},
    {"segment_usage", "DELETE FROM segment_usage WHERE segment_id NOT IN (SELECT id FROM segments)", false},
    {"visit_source", "DELETE FROM visit_source WHERE id NOT IN (SELECT id FROM visits)", false},
    {"visited_links", "DELETE FROM visited_links WHERE link_url_id NOT IN (SELECT id FROM urls)", false},
};

// True only once everything is committed. The caller picks the SQL for the profile's kind, and
// `params` fills its placeholders.
bool changeProfile(const BrowserProfile& p, const char* deleteVisitsSql,
                   const std::vector<std::string>& params) {
    if (isProfileRunning(p))
        return false;
    auto db = SqliteDatabase::OpenForWriting(p.historyDatabase());
    if (!db || !db->Begin())
        return false; // locked past the busy timeout: the browser runs
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    // Required, so a database without its visits table fails before anything is deleted.
    const std::vector<Step> steps = {{firefox ? "moz_historyvisits" : "visits", deleteVisitsSql, true}};
    // The cleanup shares the transaction with the deletion: it must see the visits already gone,
    // and a failure in it, or in the commit, brings them back.
    if (runSteps(*db, steps, params) && runSteps(*db, firefox ? kFirefoxCleanup : kChromiumCleanup, {}) &&
        db->Commit())
        return true;
    db->Rollback();
    return false;
}

bool fileExistsFor(const BrowserProfile& p) {
    return fileExists(p.historyDatabase());
}

} // namespace

// Moves past entries that do not match for good, so each is looked at once. An empty prefix
// matches every entry; at the end `entry` is left as it was.
bool UrlHistoryEnum::Next(StatUrl& entry) {
    while (next_ < entries_.size()) {
        const StatUrl& candidate = entries_[next_++];
        if (candidate.url.starts_with(prefix_)) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

std::unique_ptr<UrlHistoryStore> UrlHistoryStore::Create() {
    return std::make_unique<UrlHistoryStore>(findBrowserProfiles());
}

// Entries come profile by profile, and an address known to two profiles appears twice.
std::unique_ptr<UrlHistoryEnum> UrlHistoryStore::EnumUrls() {
    std::vector<StatUrl> entries;
    for (const BrowserProfile& p : profiles_)
        readProfile(p, entries);
    return std::make_unique<UrlHistoryEnum>(std::move(entries));
}

bool UrlHistoryStore::ClearHistory() {
    bool all = true;
    for (const BrowserProfile& p : profiles_) {
        if (!fileExistsFor(p))
            continue;
        const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
        // `&=` does not short-circuit, so a profile that fails does not keep the later ones from
        // being cleared. Profiles without a database do not count as failures.
        all &= changeProfile(p, firefox ? "DELETE FROM moz_historyvisits" : "DELETE FROM visits", {});
    }
    return all;
}

// The range includes `fromUtc` and excludes `toUtc`, both in Unix seconds, so adjoining ranges
// never overlap. For 100 to 200 in Firefox the bounds are 100000000 and 200000000: a visit at
// 199999999 goes, one at 200000000 stays. An empty range deletes no visit, but the cleanup still
// runs.
bool UrlHistoryStore::DeleteVisitsBetween(int64_t fromUtc, int64_t toUtc) {
    bool all = true;
    for (const BrowserProfile& p : profiles_) {
        if (!fileExistsFor(p))
            continue;
        const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
        all &=
            changeProfile(p,
                          firefox ? "DELETE FROM moz_historyvisits WHERE visit_date >= ?1 AND visit_date < ?2"
                                  : "DELETE FROM visits WHERE visit_time >= ?1 AND visit_time < ?2",
                          {storeTime(p, fromUtc), storeTime(p, toUtc)});
    }
    return all;
}

} // namespace platform
