#include "platform/UrlHistory.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>

#include "ChromiumPreferences.h"
#include "ProfileDatabases.h"
#include "SystemHistory.h"
#include "platform/Files.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

// Seconds from the start of 1601 to the start of 1970; added when a time goes to Chromium,
// subtracted when one comes from it.
constexpr int64_t kWebkitToUnixSeconds = 11644473600LL;

// Never fails: strtoll stops at the first character that is no digit, so text without a leading
// number gives 0, and a number too large is held at the limit of the type.
int64_t toInt(const std::string& text) {
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

// Times as the stores keep them: Firefox in microseconds since 1970, Chromium since 1601.
std::string storeTime(const BrowserProfile& p, int64_t unixSeconds) {
    // 2^40 seconds times 1000000 is about 1.1e18, and the shift to 1601 adds little to it, so the
    // products below fit in 64 bits (limit about 9.2e18). An unclamped INT64_MAX as "no end" would
    // overflow.
    unixSeconds =
        std::clamp<int64_t>(unixSeconds, -(int64_t(1) << 40), int64_t(1) << 40); // open ends stay in range
    // Unix second 1 becomes 1000000 for Firefox and 11644473601000000 for Chromium.
    const int64_t micro = p.kind == BrowserProfile::Kind::Firefox
                              ? unixSeconds * 1000000
                              : (unixSeconds + kWebkitToUnixSeconds) * 1000000;
    return std::to_string(micro);
}

// The profile's visits; false, with the reason, when its database cannot be read.
bool readProfile(const BrowserProfile& p, std::vector<StatUrl>& out, std::string& reason) {
    auto db = SqliteDatabase::OpenSnapshot(p.historyDatabase(), &reason);
    if (!db)
        return false;
    // Rows gather here first, so a query that fails half way adds nothing to the caller's list,
    // which already holds other profiles' entries.
    std::vector<StatUrl> read;
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    // The column order matters to the callback: r[0] is the address, r[1] the title, r[2] the
    // time. Both statements must keep it.
    const bool ok = db->Query(
        firefox ? "SELECT url, title, last_visit_date FROM moz_places WHERE last_visit_date IS NOT NULL"
                : "SELECT url, title, last_visit_time FROM urls",
        {}, [&](const std::vector<std::string>& r) {
            const int64_t t = toInt(r[2]);
            // A Chromium time of 0 stays 0; without the test it would turn into -11644473600, a
            // date in 1601. A stored 11644473601000000 gives 1.
            const int64_t seconds = firefox ? t / 1000000 : t > 0 ? t / 1000000 - kWebkitToUnixSeconds : 0;
            read.push_back({r[0], r[1], seconds, p.name});
        });
    if (!ok) {
        reason = db->LastError();
        return false;
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

// One setting for the whole process, not for one store. changeAllProfiles copies it when a change
// begins, so setting it later affects only the next change.
bool skipUnreadable = false;

// The comparison is case-sensitive and must accept the same addresses as IsWebUrl. The column name
// is unqualified, so it belongs only where "url" means the address: in Chromium's visits table the
// column of that name holds a row id.
constexpr const char* kWebPlace = "(substr(url, 1, 7) = 'http://' OR substr(url, 1, 8) = 'https://')";

// Puts the web condition between two pieces of SQL; `after` closes what `before` left open, such
// as a subquery's bracket.
std::string sqlWith(const char* before, const char* after = "") {
    return std::string(before) + kWebPlace + after;
}

// A web place no bookmark keeps goes with its last visit; kept places lose their counts.
const std::vector<std::pair<const char*, std::string>> kFirefoxCleanup = {
    {"moz_places",
     sqlWith("DELETE FROM moz_places WHERE foreign_count = 0 AND id NOT IN (SELECT place_id FROM "
             "moz_historyvisits) AND ")},
    {"moz_places",
     "UPDATE moz_places SET visit_count = (SELECT COUNT(*) FROM moz_historyvisits v WHERE v.place_id = "
     "moz_places.id), last_visit_date = (SELECT MAX(visit_date) FROM moz_historyvisits v WHERE v.place_id = "
     "moz_places.id)"},
    {"moz_historyvisits_extra",
     "DELETE FROM moz_historyvisits_extra WHERE visit_id NOT IN (SELECT id FROM moz_historyvisits)"},
    {"moz_places_extra", "DELETE FROM moz_places_extra WHERE place_id NOT IN (SELECT id FROM moz_places)"},
    {"moz_inputhistory", "DELETE FROM moz_inputhistory WHERE place_id NOT IN (SELECT id FROM moz_places)"},
    {"moz_annos", "DELETE FROM moz_annos WHERE place_id NOT IN (SELECT id FROM moz_places)"},
    {"moz_places_metadata",
     "DELETE FROM moz_places_metadata WHERE place_id NOT IN (SELECT id FROM moz_places)"},
    {"moz_places_metadata_search_queries",
     "DELETE FROM moz_places_metadata_search_queries WHERE id NOT IN (SELECT search_query_id FROM "
     "moz_places_metadata WHERE search_query_id IS NOT NULL)"},
    {"moz_origins", "DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE "
                    "origin_id IS NOT NULL)"},
};

// Everything that hangs on a visit or a URL goes with it; bookmarks live in another database.
const std::vector<std::pair<const char*, std::string>> kChromiumCleanup = {
    {"urls", sqlWith("DELETE FROM urls WHERE id NOT IN (SELECT url FROM visits) AND ")},
    {"urls", "UPDATE urls SET visit_count = (SELECT COUNT(*) FROM visits v WHERE v.url = urls.id)"},
    {"keyword_search_terms", "DELETE FROM keyword_search_terms WHERE url_id NOT IN (SELECT id FROM urls)"},
    {"segments", "DELETE FROM segments WHERE url_id NOT IN (SELECT id FROM urls)"},
    {"segment_usage", "DELETE FROM segment_usage WHERE segment_id NOT IN (SELECT id FROM segments)"},
    {"visit_source", "DELETE FROM visit_source WHERE id NOT IN (SELECT id FROM visits)"},
    {"visited_links", "DELETE FROM visited_links WHERE link_url_id NOT IN (SELECT id FROM urls)"},
    {"content_annotations", "DELETE FROM content_annotations WHERE visit_id NOT IN (SELECT id FROM visits)"},
    {"context_annotations", "DELETE FROM context_annotations WHERE visit_id NOT IN (SELECT id FROM visits)"},
    {"clusters_and_visits", "DELETE FROM clusters_and_visits WHERE visit_id NOT IN (SELECT id FROM visits)"},
    {"cluster_visit_duplicates", "DELETE FROM cluster_visit_duplicates WHERE visit_id NOT IN (SELECT id FROM "
                                 "visits) OR duplicate_visit_id "
                                 "NOT IN (SELECT id FROM visits)"},
    {"clusters", "DELETE FROM clusters WHERE cluster_id NOT IN (SELECT cluster_id FROM clusters_and_visits)"},
    {"cluster_keywords",
     "DELETE FROM cluster_keywords WHERE cluster_id NOT IN (SELECT cluster_id FROM clusters)"},
    // Journeys and sync records name visits by their time.
    {"journey_history_entries", "DELETE FROM journey_history_entries WHERE visit_timestamp_micros NOT IN "
                                "(SELECT visit_time FROM visits)"},
    {"journeys",
     "DELETE FROM journeys WHERE journey_id NOT IN (SELECT journey_id FROM journey_history_entries)"},
    {"history_sync_metadata",
     "DELETE FROM history_sync_metadata WHERE storage_key NOT IN (SELECT visit_time FROM visits)"},
};

// The web visits a change removes: every one, or those in [?1, ?2).
std::string webVisits(const BrowserProfile& p, bool between) {
    // With `between` the statement needs exactly two parameters, without it none; the caller's
    // params must match. The end is exclusive, so a visit exactly at the border of two adjoining
    // ranges belongs to the later one only.
    if (p.kind == BrowserProfile::Kind::Firefox)
        return sqlWith("place_id IN (SELECT id FROM moz_places WHERE ", ")") +
               (between ? " AND visit_date >= ?1 AND visit_date < ?2" : "");
    return sqlWith("url IN (SELECT id FROM urls WHERE ", ")") +
           (between ? " AND visit_time >= ?1 AND visit_time < ?2" : "");
}

// The profile's other databases that keep copies of what its history holds, attached to the
// history's connection under these names so that one transaction changes them all.
struct Companion {
    // Relative to the profile folder.
    const char* file;
    // The prefix that the statements in the copy lists use for this database; a rename here must
    // be made there too.
    const char* schema;
};
constexpr Companion kFirefoxCompanions[] = {{"favicons.sqlite", "icons"}};
constexpr Companion kChromiumCompanions[] = {{"Favicons", "icons"},
                                             {"Top Sites", "topsites"},
                                             {"Shortcuts", "shortcuts"},
                                             {"Network Action Predictor", "predictor"}};

// The span points at constant arrays of different lengths (one entry or four), which live as long
// as the program.
std::span<const Companion> companionsOf(const BrowserProfile& p) {
    if (p.kind == BrowserProfile::Kind::Firefox)
        return kFirefoxCompanions;
    return kChromiumCompanions;
}

// The pages whose last visits went (temp.cleared: id, url), gathered around the deletion.
constexpr const char* kFirefoxCleared =
    "CREATE TEMP TABLE cleared AS SELECT id, url FROM moz_places WHERE id IN "
    "(SELECT place_id FROM moz_historyvisits WHERE ";
// Takes back pages that still have a visit. A page visited on Monday and Wednesday leaves the list
// when only Monday is deleted, and so keeps its icon and other copies.
constexpr const char* kFirefoxStillVisited =
    "DELETE FROM temp.cleared WHERE id IN (SELECT place_id FROM moz_historyvisits)";
// Left open like the Firefox one: runChanges adds the visit condition and the closing bracket.
constexpr const char* kChromiumCleared =
    "CREATE TEMP TABLE cleared AS SELECT id, url FROM urls WHERE id IN (SELECT url FROM visits WHERE ";
constexpr const char* kChromiumStillVisited = "DELETE FROM temp.cleared WHERE id IN (SELECT url FROM visits)";

// Copies of the cleared pages elsewhere: (schema, table, statement).
struct CopyCleanup {
    // "main" for the history database itself, else a schema name from the companion lists.
    const char* schema;
    const char* table;
    const char* sql;
};
// The order counts: page rows go first, then links to missing pages, then icons without links. In
// the root icon statement, an https address with an 11-letter host has its slash at 12 counted
// from character 9, so the site is the first 20 characters. For http the count starts one letter
// into the host, giving 11 and 19, so one formula serves both schemes.
constexpr CopyCleanup kFirefoxCopies[] = {
    {"main", "moz_inputhistory",
     "DELETE FROM moz_inputhistory WHERE place_id IN (SELECT id FROM temp.cleared)"},
    // Icons of pages that went with their visits; a bookmarked page keeps its icon.
    {"icons", "moz_pages_w_icons",
     "DELETE FROM icons.moz_pages_w_icons WHERE page_url IN (SELECT url FROM temp.cleared WHERE id NOT IN "
     "(SELECT id FROM moz_places))"},
    {"icons", "moz_icons_to_pages",
     "DELETE FROM icons.moz_icons_to_pages WHERE page_id NOT IN (SELECT id FROM icons.moz_pages_w_icons)"},
    {"icons", "moz_icons",
     "DELETE FROM icons.moz_icons WHERE root = 0 AND id NOT IN (SELECT icon_id FROM "
     "icons.moz_icons_to_pages)"},
    // A site's root icon goes once no page of the site is left (a site: the URL up to the first "/"
    // after its scheme).
    {"icons", "moz_icons",
     "DELETE FROM icons.moz_icons WHERE root = 1 AND substr(icon_url, 1, 8 + instr(substr(icon_url, 9), "
     "'/')) IN "
     "(SELECT substr(url, 1, 8 + instr(substr(url, 9), '/')) FROM temp.cleared) AND substr(icon_url, 1, 8 + "
     "instr(substr(icon_url, 9), '/')) NOT IN (SELECT substr(url, 1, 8 + instr(substr(url, 9), '/')) FROM "
     "moz_places)"},
};
// icon_mapping must come first: bitmaps and icons are removed only once no mapping names them, so
// an icon shared with a page that stays is kept.
constexpr CopyCleanup kChromiumCopies[] = {
    {"icons", "icon_mapping",
     "DELETE FROM icons.icon_mapping WHERE page_url IN (SELECT url FROM temp.cleared)"},
    {"icons", "favicon_bitmaps",
     "DELETE FROM icons.favicon_bitmaps WHERE icon_id NOT IN (SELECT icon_id FROM icons.icon_mapping)"},
    {"icons", "favicons",
     "DELETE FROM icons.favicons WHERE id NOT IN (SELECT icon_id FROM icons.icon_mapping)"},
    {"topsites", "top_sites", "DELETE FROM topsites.top_sites WHERE url IN (SELECT url FROM temp.cleared)"},
    {"shortcuts", "omni_box_shortcuts",
     "DELETE FROM shortcuts.omni_box_shortcuts WHERE url IN (SELECT url FROM temp.cleared)"},
    {"predictor", "network_action_predictor",
     "DELETE FROM predictor.network_action_predictor WHERE url IN (SELECT url FROM temp.cleared)"},
};

// A whole clear also takes what the address bar keeps of web pages that never reached the history
// (a page the browser was killed on, typed text and where it led).
constexpr CopyCleanup kChromiumWholeClearCopies[] = {
    {"shortcuts", "omni_box_shortcuts", "DELETE FROM shortcuts.omni_box_shortcuts WHERE "},
    {"predictor", "network_action_predictor", "DELETE FROM predictor.network_action_predictor WHERE "},
};

// Chromium's segmentation store keeps every visited URL, with its time, for all profiles of a user
// data folder at once. A whole clear takes its web pages and their measurements; it is changed only
// once the profile's own clear is committed, which a running browser never reaches.
bool clearVisitRecords(const BrowserProfile& p) {
    if (p.kind != BrowserProfile::Kind::Chromium || p.lockFile.empty())
        return true;
    const std::string path =
        p.lockFile.substr(0, p.lockFile.find_last_of("/\\")) + "/segmentation_platform/ukm_db";
    if (!fileExists(path))
        return true;
    auto db = SqliteDatabase::OpenForWriting(path);
    if (!db || !db->EraseDeletedContent() || !db->Begin())
        return false;
    const bool changed =
        db->ExecWhereTableIs(
            "metrics", sqlWith("DELETE FROM metrics WHERE url_id IN (SELECT url_id FROM urls WHERE ", ")")) &&
        db->ExecWhereTableIs("urls", sqlWith("DELETE FROM urls WHERE "));
    if (!changed || !db->Commit()) {
        db->Rollback();
        return false;
    }
    return db->TruncateWriteAheadLogs();
}

// Serves as the prepare step of a change. A companion that is not there is passed over, while one
// that is there and cannot be attached fails the step.
bool attachCompanions(SqliteDatabase& db, const BrowserProfile& p) {
    for (const Companion& companion : companionsOf(p)) {
        const std::string path = p.folder + "/" + companion.file;
        // The existence test comes first because SQLite's ATTACH can create a missing database
        // file.
        if (fileExists(path) && !db.Attach(path, companion.schema))
            return false;
    }
    return db.EraseDeletedContent();
}

bool removeCopies(SqliteDatabase& db, const BrowserProfile& p, bool between) {
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    if (!db.Exec(firefox ? kFirefoxStillVisited : kChromiumStillVisited))
        return false;
    for (const CopyCleanup& copy : firefox ? std::span<const CopyCleanup>(kFirefoxCopies)
                                           : std::span<const CopyCleanup>(kChromiumCopies))
        if (!db.ExecWhereTableIs(copy.table, copy.sql, {}, copy.schema))
            return false;
    if (!firefox && !between)
        for (const CopyCleanup& copy : kChromiumWholeClearCopies)
            if (!db.ExecWhereTableIs(copy.table, sqlWith(copy.sql), {}, copy.schema))
                return false;
    return db.Exec("DROP TABLE temp.cleared");
}

bool runChanges(SqliteDatabase& db, const BrowserProfile& p, bool between,
                const std::vector<std::string>& params) {
    const bool firefox = p.kind == BrowserProfile::Kind::Firefox;
    const char* visits = firefox ? "moz_historyvisits" : "visits";
    const char* places = firefox ? "moz_places" : "urls";
    const std::string condition = webVisits(p, between);
    if (db.HasTable(visits) != true || db.HasTable(places) != true ||
        !db.Exec("DROP TABLE IF EXISTS temp.cleared") ||
        !db.Exec(std::string(firefox ? kFirefoxCleared : kChromiumCleared) + condition + ")", params) ||
        !db.Exec(std::string("DELETE FROM ") + visits + " WHERE " + condition, params))
        return false;
    for (const auto& [table, sql] : firefox ? kFirefoxCleanup : kChromiumCleanup)
        if (!db.ExecWhereTableIs(table, sql))
            return false;
    return removeCopies(db, p, between);
}

// After the commit: no old page stays in a log, and Chromium's visited-link table, built from the
// history, is rebuilt by the browser.
bool leaveNoCopies(SqliteDatabase& db, const BrowserProfile& p) {
    const bool truncated = db.TruncateWriteAheadLogs();
    if (p.kind != BrowserProfile::Kind::Chromium)
        return truncated;
    return removeFile(p.folder + "/Visited Links") && truncated;
}

bool changeAllProfiles(const std::vector<BrowserProfile>& profiles, bool between,
                       const std::function<std::vector<std::string>(const BrowserProfile&)>& params,
                       bool dryRun, std::vector<DatabaseProblem>& problems) {
    ProfileDatabaseChange how;
    how.database = [](const BrowserProfile& p) { return p.historyDatabase(); };
    how.prepare = attachCompanions;
    how.change = [&](SqliteDatabase& db, const BrowserProfile& p) {
        return runChanges(db, p, between, params(p));
    };
    // A whole clear also takes how much the user engaged with each site (Chromium's Preferences).
    how.finish = [between](SqliteDatabase& db, const BrowserProfile& p) {
        return leaveNoCopies(db, p) && (between || (clearEngagement(p) && clearVisitRecords(p)));
    };
    how.skipUnreadable = skipUnreadable;
    how.dryRun = dryRun;
    return changeProfileDatabases(profiles, how, problems);
}

// Goes with `between` false, where the SQL has no placeholders.
std::vector<std::string> noParams(const BrowserProfile&) {
    return {};
}

} // namespace

// Moves forward only: next_ passes over entries that do not match as well, so each entry is looked
// at once. On false, `entry` keeps its former content.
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

// The profiles are searched for here, so one created later needs a new store.
std::unique_ptr<UrlHistoryStore> UrlHistoryStore::Create() {
    return std::make_unique<UrlHistoryStore>(findBrowserProfiles());
}

std::unique_ptr<UrlHistoryEnum> UrlHistoryStore::EnumUrls() {
    std::vector<StatUrl> entries;
    // The list describes the latest call only.
    unreadable_.clear();
    for (const BrowserProfile& p : profiles_) {
        std::string reason;
        // A profile without a history database is no problem and is not reported; one whose
        // database is there but cannot be read is named, and the others are still listed.
        if (fileExists(p.historyDatabase()) && !readProfile(p, entries, reason))
            unreadable_.push_back({p.name, false, reason});
    }
    // Only Failed is reported; any other status passes silently.
    if (readSystemHistory(entries) == SystemHistoryStatus::Failed)
        unreadable_.push_back({"Internet Explorer", false, "its history store cannot be read"});
    // The enumerator gets its own list, so later deletions do not change what it returns.
    return std::make_unique<UrlHistoryEnum>(std::move(entries));
}

// The system's own history goes after the browsers' have: it has no transaction to join.
bool UrlHistoryStore::ClearHistory() {
    std::vector<DatabaseProblem> problems;
    // The && keeps the order: if changing the browser databases fails, the system's history is not
    // touched. The collected problems are dropped here; ClearProblems is the call that returns
    // them.
    return changeAllProfiles(profiles_, false, noParams, false, problems) &&
           clearSystemHistory() != SystemHistoryStatus::Failed;
}

// Takes Unix seconds, the start included and the end not, so equal or reversed bounds match no
// visit. The system's own history is left alone.
bool UrlHistoryStore::DeleteVisitsBetween(int64_t fromUtc, int64_t toUtc) {
    std::vector<DatabaseProblem> problems;
    return changeAllProfiles(
        profiles_, true,
        [&](const BrowserProfile& p) {
            // For 0 to 60 this gives "0" and "60000000" for Firefox, "11644473600000000" and
            // "11644473660000000" for Chromium.
            return std::vector<std::string>{storeTime(p, fromUtc), storeTime(p, toUtc)};
        },
        false, problems);
}

std::vector<DatabaseProblem> UrlHistoryStore::ClearProblems() const {
    std::vector<DatabaseProblem> problems;
    // The same arguments as ClearHistory but with dryRun set. The result is ignored because the
    // list carries the answer.
    changeAllProfiles(profiles_, false, noParams, true, problems);
    return problems;
}

std::vector<std::string> UrlHistoryStore::BusyProfiles() const {
    ProfileDatabaseChange how;
    how.database = [](const BrowserProfile& p) { return p.historyDatabase(); };
    how.dryRun = true;
    std::vector<DatabaseProblem> problems;
    // Only the database and dryRun are set, with no prepare, change or finish step, and the
    // process-wide skip setting is not passed on.
    changeProfileDatabases(profiles_, how, problems);
    std::vector<std::string> busy;
    for (const DatabaseProblem& problem : problems)
        if (problem.busy)
            busy.push_back(problem.profile);
    return busy;
}

// Holds for every store in the process until the next call.
void UrlHistoryStore::SkipUnreadableDatabases(bool skip) {
    skipUnreadable = skip;
}

bool UrlHistoryStore::SkipsUnreadableDatabases() {
    return skipUnreadable;
}

// Lower-case schemes only, as in kWebPlace; change both together, or addresses accepted here would
// differ from those the deletions cover.
bool UrlHistoryStore::IsWebUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace platform
