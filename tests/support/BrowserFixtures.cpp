/*
 * Builds Firefox and Chromium profiles on disk and fills them with visits, cookies, form entries,
 * cache files and sessions. A Make function comes first: it creates the profile folder and its
 * databases and returns a fixture of paths, by which the Add and Write functions find their files.
 * The SQL that sets up data goes through exec, which aborts the test program on an error, so a
 * broken fixture cannot pass for a test result. The Hold functions keep a lock in a child process
 * until ReleaseLock is called with the pid they returned.
 */
#include "BrowserFixtures.h"

#include "CacheEntryBytes.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string home() {
    return std::getenv("HOME");
}

// Opens the database, creating the file if it is missing, and runs the statements in order up to
// the first that fails. Each call has its own connection, and last_insert_rowid() belongs to a
// connection, so an insert and the statement that uses its id must be passed in together.
void exec(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "fixture SQL failed: %s\n%s\n", error ? error : "?", sql.c_str());
        sqlite3_free(error);
        std::abort();
    }
    sqlite3_close(db);
}

// Makes an SQL text literal by doubling each single quote: it's becomes 'it''s'. A zero byte in
// the text would end the statement early, because exec passes it on as a C string.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Seconds from the start of 1601, where Chromium's timestamps begin, to the start of 1970, where
// Unix time begins.
constexpr int64_t kWebkitOffset = 11644473600LL;

} // namespace

namespace {

void listFirefoxProfile(const std::string& root, bool relative, const std::string& path) {
    std::filesystem::create_directories(root);
    // Append mode keeps the profiles listed earlier. The counter runs on across different roots,
    // so a new profiles.ini may well start at [Profile3]; no two calls in a process write the same
    // section name.
    std::ofstream ini(root + "/profiles.ini", std::ios::app);
    static int next = 0;
    ini << "[Profile" << next++ << "]\nName=test\nIsRelative=" << (relative ? 1 : 0) << "\nPath=" << path
        << "\n\n";
}

void makeFirefoxDatabases(const FirefoxFixture& f);

} // namespace

FirefoxFixture MakeFirefoxProfile(const std::string& dirName, const std::string& root) {
    // An empty root means the usual folder in the home directory. The cache path depends on
    // dirName alone, so profiles of the same name under different roots share one cache folder.
    const std::string base = root.empty() ? home() + "/.mozilla/firefox" : root;
    std::filesystem::create_directories(base + "/" + dirName);
    listFirefoxProfile(base, true, dirName);
    FirefoxFixture f{base + "/" + dirName, home() + "/.cache/mozilla/firefox/" + dirName};
    makeFirefoxDatabases(f);
    return f;
}

FirefoxFixture MakeAbsoluteFirefoxProfile(const std::string& folder) {
    std::filesystem::create_directories(folder);
    // IsRelative=0 goes with the full path. Profile and cache are one folder here, so cache
    // entries end up in cache2 inside the profile.
    listFirefoxProfile(home() + "/.mozilla/firefox", false, folder);
    FirefoxFixture f{folder, folder};
    makeFirefoxDatabases(f);
    return f;
}

namespace {

void makeFirefoxDatabases(const FirefoxFixture& f) {
    // HoldFirefoxLock opens this file without O_CREAT, so it has to exist from the start.
    std::ofstream(f.profile + "/.parentlock").flush();
    // The tables are created without IF NOT EXISTS, so a second call for the same folder aborts.
    // WAL mode is stored in the file and applies to later connections too. The cascades work only
    // on a connection that turns foreign keys on, which SQLite leaves off by default.
    exec(f.profile + "/favicons.sqlite",
         "CREATE TABLE moz_icons ( id INTEGER PRIMARY KEY, icon_url TEXT NOT NULL, fixed_icon_url_hash "
         "INTEGER NOT "
         "NULL, width INTEGER NOT NULL DEFAULT 0, root INTEGER NOT NULL DEFAULT 0, color INTEGER, expire_ms "
         "INTEGER NOT NULL DEFAULT 0, flags INTEGER NOT NULL DEFAULT 0, data BLOB );"
         "CREATE INDEX moz_icons_iconurlhashindex ON moz_icons (fixed_icon_url_hash);"
         "CREATE TABLE moz_pages_w_icons ( id INTEGER PRIMARY KEY, page_url TEXT NOT NULL, page_url_hash "
         "INTEGER "
         "NOT NULL );"
         "CREATE INDEX moz_pages_w_icons_urlhashindex ON moz_pages_w_icons (page_url_hash);"
         "CREATE TABLE moz_icons_to_pages ( page_id INTEGER NOT NULL, icon_id INTEGER NOT NULL, expire_ms "
         "INTEGER "
         "NOT NULL DEFAULT 0, PRIMARY KEY (page_id, icon_id), FOREIGN KEY (page_id) REFERENCES "
         "moz_pages_w_icons "
         "ON DELETE CASCADE, FOREIGN KEY (icon_id) REFERENCES moz_icons ON DELETE CASCADE ) WITHOUT ROWID ;"
         "PRAGMA journal_mode = WAL;");
    exec(
        f.profile + "/places.sqlite",
        "CREATE TABLE moz_origins (id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL, "
        "frecency INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host "
        "LONGVARCHAR, "
        "visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL, "
        "frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, guid TEXT, foreign_count INTEGER "
        "DEFAULT 0 NOT NULL, "
        "url_hash INTEGER DEFAULT 0 NOT NULL, origin_id INTEGER REFERENCES moz_origins(id));"
        "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, "
        "visit_date INTEGER, "
        "visit_type INTEGER, session INTEGER, source INTEGER DEFAULT 0 NOT NULL, triggeringPlaceId INTEGER);"
        "CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count "
        "INTEGER, "
        "PRIMARY KEY (place_id, input));"
        "CREATE TABLE moz_historyvisits_extra (  visit_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT, "
        "FOREIGN "
        "KEY (visit_id) REFERENCES moz_historyvisits(id) ON   DELETE CASCADE);"
        "CREATE TABLE moz_places_extra (  place_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT, FOREIGN KEY "
        "(place_id) REFERENCES moz_places(id) ON DELETE CASCADE );"
        "PRAGMA user_version = 86; PRAGMA journal_mode = WAL;");
    exec(
        f.profile + "/cookies.sqlite",
        "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', name "
        "TEXT, value TEXT, "
        "host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime INTEGER, isSecure INTEGER, "
        "isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER DEFAULT 0, schemeMap "
        "INTEGER DEFAULT 0, "
        "isPartitionedAttributeSet INTEGER DEFAULT 0, updateTime INTEGER, "
        "CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes));");
}

} // namespace

// A URL can be added once per profile. The second time, the insert into moz_inputhistory would
// select the first moz_places row again, break the primary key and abort.
void AddFirefoxVisit(const FirefoxFixture& f, const std::string& url, const std::string& title,
                     int64_t unixSeconds, bool typed, int foreignCount) {
    const std::string micro = std::to_string(unixSeconds * 1000000);
    const std::string origin = url.substr(0, url.find('/', url.find("//") + 2));
    // last_insert_rowid() must directly follow the insert into moz_places to be the new page's id.
    // In favicons.sqlite the page and its icon are linked by the highest ids, so the root icon is
    // inserted after the link; before it, the page would get the root icon instead.
    exec(
        f.profile + "/places.sqlite",
        "INSERT OR IGNORE INTO moz_origins (prefix, host) VALUES (" + quoted(origin) + ", " + quoted(origin) +
            ");"
            "INSERT INTO moz_places (url, title, visit_count, typed, last_visit_date, foreign_count, "
            "origin_id) VALUES (" +
            quoted(url) + ", " + (title.empty() ? "NULL" : quoted(title)) + ", 1, " + (typed ? "1" : "0") +
            ", " + micro + ", " + std::to_string(foreignCount) +
            ", (SELECT id FROM moz_origins WHERE prefix = " + quoted(origin) +
            "));"
            "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (last_insert_rowid(), " +
            micro + ", " + (typed ? "2" : "1") +
            ");"
            "INSERT INTO moz_inputhistory (place_id, input, use_count) SELECT id, 'in', 1 FROM moz_places "
            "WHERE url = " +
            quoted(url) + ";");
    // The page's icon, and its site's root icon.
    exec(f.profile + "/favicons.sqlite",
         "INSERT INTO moz_pages_w_icons (page_url, page_url_hash) VALUES (" + quoted(url) +
             ", 1);"
             "INSERT INTO moz_icons (icon_url, fixed_icon_url_hash, data) VALUES (" +
             quoted(url + "icon.png") +
             ", 2, x'89504e47');"
             "INSERT INTO moz_icons_to_pages (page_id, icon_id) SELECT MAX(p.id), MAX(i.id) FROM "
             "moz_pages_w_icons "
             "p, moz_icons i;"
             "INSERT INTO moz_icons (icon_url, fixed_icon_url_hash, root) VALUES (" +
             quoted(origin + "/favicon.ico") + ", 3, 1);");
}

// The path is fixed and originAttributes keeps its default, so a repeated pair of name and host
// breaks the unique constraint of moz_cookies and aborts.
void AddFirefoxCookie(const FirefoxFixture& f, const std::string& host, const std::string& name,
                      const std::string& value) {
    exec(f.profile + "/cookies.sqlite", "INSERT INTO moz_cookies (name, value, host, path) VALUES (" +
                                            quoted(name) + ", " + quoted(value) + ", " + quoted(host) +
                                            ", '/');");
}

std::string WriteFirefoxCacheEntry(const FirefoxFixture& f, const std::string& key, const std::string& body) {
    std::filesystem::create_directories(f.cache + "/cache2/entries");
    // The counter is shared by all profiles, so no two entries of a process get the same name. The
    // first name is 39 zeros and a 1; 41 bytes hold the 40 digits and the closing zero.
    static int next = 0;
    char name[41];
    std::snprintf(name, sizeof name, "%040X", ++next);
    const std::string path = f.cache + "/cache2/entries/" + name;
    std::ofstream(path, std::ios::binary) << FirefoxCacheEntryBytes(key, body);
    return path;
}

// Each profile name can be made once per home folder, as the tables are created without IF NOT
// EXISTS. AddChromiumVisit needs the visits table and aborts on a profile made without it. The
// cache folder is only named here; WriteChromiumCacheEntry creates it.
ChromiumFixture MakeChromiumProfile(const std::string& profileName, bool withVisitsTable) {
    ChromiumFixture c{home() + "/.config/chromium", home() + "/.config/chromium/" + profileName,
                      home() + "/.cache/chromium/" + profileName + "/Cache/Cache_Data"};
    std::filesystem::create_directories(c.profile);
    exec(c.profile + "/History",
         std::string(
             "CREATE TABLE meta (key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
             "CREATE TABLE urls (id INTEGER PRIMARY KEY AUTOINCREMENT, url LONGVARCHAR, title LONGVARCHAR, "
             "visit_count INTEGER DEFAULT 0 NOT NULL, typed_count INTEGER DEFAULT 0 NOT NULL, "
             "last_visit_time INTEGER NOT NULL, hidden INTEGER DEFAULT 0 NOT NULL);"
             "CREATE INDEX urls_url_index ON urls (url);"
             "CREATE TABLE keyword_search_terms (keyword_id INTEGER NOT NULL, url_id INTEGER NOT NULL, "
             "term LONGVARCHAR NOT NULL, normalized_term LONGVARCHAR NOT NULL);") +
             (withVisitsTable
                  ? "CREATE TABLE visits (id INTEGER PRIMARY KEY AUTOINCREMENT, url INTEGER NOT NULL, "
                    "visit_time INTEGER NOT NULL, from_visit INTEGER, transition INTEGER DEFAULT 0 NOT NULL);"
                  : "") +
             // The tables of Chromium 156 that hang on visits, as it makes them.
             "CREATE TABLE content_annotations(visit_id INTEGER PRIMARY KEY,visibility_score NUMERIC,"
             "floc_protected_score NUMERIC,categories VARCHAR,page_topics_model_version "
             "INTEGER,annotation_flags "
             "INTEGER NOT NULL,entities VARCHAR,related_searches VARCHAR,search_normalized_url "
             "VARCHAR,search_terms "
             "LONGVARCHAR,alternative_title VARCHAR,page_language VARCHAR,password_state INTEGER DEFAULT 0 "
             "NOT "
             "NULL,has_url_keyed_image BOOLEAN NOT NULL);"
             "CREATE TABLE context_annotations(visit_id INTEGER PRIMARY KEY,context_annotation_flags INTEGER "
             "NOT "
             "NULL,duration_since_last_visit INTEGER,page_end_reason INTEGER,total_foreground_duration "
             "INTEGER,"
             "browser_type INTEGER DEFAULT 0 NOT NULL,window_id INTEGER DEFAULT -1 NOT NULL,tab_id INTEGER "
             "DEFAULT -1 NOT NULL,task_id INTEGER DEFAULT -1 NOT NULL,root_task_id INTEGER DEFAULT -1 NOT "
             "NULL,"
             "parent_task_id INTEGER DEFAULT -1 NOT NULL,response_code INTEGER DEFAULT 0 NOT NULL);"
             "CREATE TABLE clusters_and_visits(cluster_id INTEGER NOT NULL,visit_id INTEGER NOT NULL,score "
             "NUMERIC DEFAULT 0 NOT NULL,engagement_score NUMERIC DEFAULT 0 NOT NULL,url_for_deduping "
             "LONGVARCHAR NOT NULL,normalized_url LONGVARCHAR NOT NULL,url_for_display LONGVARCHAR NOT NULL,"
             "interaction_state INTEGER DEFAULT 0 NOT NULL,PRIMARY KEY(cluster_id,visit_id))WITHOUT ROWID;"
             "CREATE TABLE cluster_visit_duplicates(visit_id INTEGER NOT NULL,duplicate_visit_id INTEGER NOT "
             "NULL,PRIMARY KEY(visit_id,duplicate_visit_id))WITHOUT ROWID;"
             "CREATE TABLE clusters(cluster_id INTEGER PRIMARY KEY AUTOINCREMENT,should_show_on_prominent_ui_"
             "surfaces BOOLEAN NOT NULL,label VARCHAR NOT NULL,raw_label VARCHAR NOT NULL,triggerability_"
             "calculated BOOLEAN NOT NULL,originator_cache_guid TEXT NOT NULL,originator_cluster_id INTEGER "
             "NOT "
             "NULL);"
             "CREATE TABLE cluster_keywords(cluster_id INTEGER NOT NULL,keyword VARCHAR NOT NULL,type "
             "INTEGER NOT "
             "NULL,score NUMERIC NOT NULL,collections VARCHAR NOT NULL);"
             "CREATE TABLE journey_history_entries (journey_id TEXT NOT NULL, visit_timestamp_micros INTEGER "
             "NOT "
             "NULL, PRIMARY KEY (journey_id, visit_timestamp_micros)) WITHOUT ROWID;"
             "CREATE TABLE journeys (journey_id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL, emoji TEXT, "
             "overview TEXT, short_overview TEXT, creation_time_micros INTEGER NOT NULL);"
             "CREATE TABLE history_sync_metadata (storage_key INTEGER PRIMARY KEY NOT NULL, value BLOB);");
    // AddChromiumCookie inserts without naming columns, so a change to their number or order here
    // has to be made there too.
    exec(c.profile + "/Cookies",
         "CREATE TABLE cookies (creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, top_frame_site_key "
         "TEXT NOT NULL, "
         "name TEXT NOT NULL, value TEXT NOT NULL, encrypted_value BLOB NOT NULL, path TEXT NOT NULL, "
         "expires_utc INTEGER NOT NULL);");
    // The databases that copy history: Favicons and Top Sites as Chromium 156 makes them; Shortcuts
    // and Network Action Predictor, which only typing into the address bar creates, as Chromium's
    // source defines them.
    exec(c.profile + "/Favicons",
         "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
         "CREATE TABLE icon_mapping(id INTEGER PRIMARY KEY,page_url LONGVARCHAR NOT NULL,icon_id INTEGER,"
         "page_url_type INTEGER DEFAULT 0);"
         "CREATE TABLE favicons(id INTEGER PRIMARY KEY,url LONGVARCHAR NOT NULL,icon_type INTEGER DEFAULT 1);"
         "CREATE TABLE favicon_bitmaps(id INTEGER PRIMARY KEY,icon_id INTEGER NOT NULL,last_updated INTEGER "
         "DEFAULT 0,image_data BLOB,width INTEGER DEFAULT 0,height INTEGER DEFAULT 0,last_requested INTEGER "
         "DEFAULT 0);"
         "CREATE INDEX icon_mapping_page_url_idx ON icon_mapping(page_url);"
         "CREATE INDEX icon_mapping_icon_id_idx ON icon_mapping(icon_id);"
         "CREATE INDEX favicons_url ON favicons(url);"
         "CREATE INDEX favicon_bitmaps_icon_id ON favicon_bitmaps(icon_id);");
    exec(c.profile + "/Top Sites",
         "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
         "CREATE TABLE top_sites(url TEXT NOT NULL PRIMARY KEY,url_rank INTEGER NOT NULL,title TEXT NOT "
         "NULL);");
    exec(c.profile + "/Shortcuts",
         "CREATE TABLE omni_box_shortcuts (id VARCHAR PRIMARY KEY, text VARCHAR, fill_into_edit VARCHAR, url "
         "VARCHAR, document_type INTEGER, contents VARCHAR, contents_class VARCHAR, description VARCHAR, "
         "description_class VARCHAR, transition INTEGER, type INTEGER, keyword VARCHAR, last_access_time "
         "INTEGER, number_of_hits INTEGER);");
    exec(c.profile + "/Network Action Predictor", "CREATE TABLE network_action_predictor (id TEXT PRIMARY "
                                                  "KEY, user_text TEXT, url TEXT, number_of_hits "
                                                  "INTEGER, number_of_misses INTEGER);");
    // 64 bytes in all. The zeros are written as a std::string, since a C string would stop at the
    // first one.
    std::ofstream(c.profile + "/Visited Links", std::ios::binary) << "VLnk" << std::string(60, '\0');
    return c;
}

// Writes the visit to History and copies of its URL to four more databases. A URL works once per
// profile: the ids built from it, such as the one ending in #shortcut, are primary keys, and a
// repeat aborts.
void AddChromiumVisit(const ChromiumFixture& c, const std::string& url, const std::string& title,
                      int64_t unixSeconds, int typedCount) {
    // Shifted to the year 1601 first, then turned into microseconds: a Unix time of 1 gives
    // 11644473601000000.
    const std::string time = std::to_string((unixSeconds + kWebkitOffset) * 1000000);
    exec(c.profile + "/History",
         "INSERT INTO urls (url, title, visit_count, typed_count, last_visit_time) VALUES (" + quoted(url) +
             ", " + quoted(title) + ", 1, " + std::to_string(typedCount) + ", " + time +
             ");"
             "INSERT INTO visits (url, visit_time, transition) VALUES (last_insert_rowid(), " +
             time + ", 1);");
    // Its copies: the icon, the most visited tile, the address bar's shortcut and prediction.
    exec(c.profile + "/Favicons",
         "INSERT INTO favicons (url) VALUES (" + quoted(url + "favicon.png") +
             ");"
             "INSERT INTO favicon_bitmaps (icon_id, image_data) VALUES (last_insert_rowid(), "
             "x'89504e47');"
             "INSERT INTO icon_mapping (page_url, icon_id) SELECT " +
             quoted(url) + ", MAX(id) FROM favicons;");
    exec(c.profile + "/Top Sites",
         "INSERT OR REPLACE INTO top_sites VALUES (" + quoted(url) + ", 0, " + quoted(title) + ");");
    exec(c.profile + "/Shortcuts",
         "INSERT INTO omni_box_shortcuts (id, text, fill_into_edit, url, contents) VALUES (" +
             quoted(url + "#shortcut") + ", 'sec', " + quoted(url) + ", " + quoted(url) + ", " + quoted(url) +
             ");");
    exec(c.profile + "/Network Action Predictor", "INSERT INTO network_action_predictor VALUES (" +
                                                      quoted(url + "#predicted") + ", 'sec', " + quoted(url) +
                                                      ", 1, 0);");
}

void AddChromiumCookie(const ChromiumFixture& c, const std::string& host, const std::string& name,
                       const std::string& encryptedValue) {
    // The plain value stays empty and the text goes into encrypted_value. CAST makes it a BLOB;
    // SQLite would otherwise store it as text, whatever type the column declares.
    exec(c.profile + "/Cookies", "INSERT INTO cookies VALUES (1, " + quoted(host) + ", '', " + quoted(name) +
                                     ", '', CAST(" + quoted(encryptedValue) + " AS BLOB), '/', 0);");
}

std::string WriteChromiumCacheEntry(const ChromiumFixture& c, const std::string& fileName,
                                    const std::string& key) {
    std::filesystem::create_directories(c.cache);
    const std::string path = c.cache + "/" + fileName;
    std::ofstream(path, std::ios::binary) << ChromiumCacheEntryBytes(key);
    return path;
}

// Returns the first column of the first row, or -1 if the database does not open, the SQL is
// invalid or there is no row, so 0 is a real count. Opening read-only keeps a missing file from
// being created.
int64_t CountRows(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    // sqlite3_close refuses while a statement is open, so finalize comes first. It accepts the
    // null pointer that a failed prepare leaves.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

void RunSql(const std::string& database, const std::string& sql) {
    exec(database, sql);
}

namespace {

// Runs `takeLock` in a child process that then waits to be killed; returns once the lock is held.
pid_t holdInChild(const std::function<void()>& takeLock) {
    // fcntl locks do not conflict within one process and are not inherited across fork, so another
    // process has to take the lock itself. The pipe carries one byte back as the signal.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        takeLock();
        char c = 1;
        (void)!write(ready[1], &c, 1);
        // The child sleeps with its files open, because closing them would drop the lock. It must
        // not return from here, or a second copy of the test program would run on.
        pause();
        _exit(0);
    }
    // The read blocks until the byte arrives, so the caller goes on only after takeLock has
    // finished.
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
    return child;
}

} // namespace

pid_t HoldFirefoxLock(const FirefoxFixture& f) {
    return holdInChild([&] {
        int fd = open((f.profile + "/.parentlock").c_str(), O_RDWR);
        // The empty braces set start and length to 0, and a length of 0 reaches to the end of the
        // file, so all of it is locked.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        fcntl(fd, F_SETLK, &lock);
    });
}

pid_t HoldDatabaseLock(const std::string& database) {
    return holdInChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read, so the exclusive locking mode
        // is set first to shut readers out too. The connection stays open and the lock ends with
        // the child.
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    });
}

pid_t HoldReadTransaction(const std::string& database) {
    return holdInChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        // BEGIN alone takes no lock in SQLite. The SELECT starts the read, and the open
        // transaction keeps it after the result is fetched. In WAL mode others can still write,
        // but the log cannot be reset while this reader needs it.
        sqlite3_exec(db, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    });
}

void ReleaseLock(pid_t holder) {
    // The -1 of a failed pipe must not reach kill, where it would mean every process that may be
    // signalled, and 0 the whole process group.
    if (holder <= 0)
        return;
    kill(holder, SIGKILL);
    // Waiting for the child's end ensures that its locks are gone on return, and leaves no zombie.
    waitpid(holder, nullptr, 0);
}

// The Make functions do not create formhistory.sqlite; it appears with the first entry. IF NOT
// EXISTS lets later calls add to it.
void AddFirefoxFormEntry(const FirefoxFixture& f, const std::string& field, const std::string& value) {
    exec(
        f.profile + "/formhistory.sqlite",
        "CREATE TABLE IF NOT EXISTS moz_formhistory (id INTEGER PRIMARY KEY, fieldname TEXT NOT NULL, value "
        "TEXT "
        "NOT NULL, timesUsed INTEGER, firstUsed INTEGER, lastUsed INTEGER, guid TEXT);"
        "CREATE TABLE IF NOT EXISTS moz_deleted_formhistory (id INTEGER PRIMARY KEY, timeDeleted INTEGER, "
        "guid "
        "TEXT);"
        "CREATE TABLE IF NOT EXISTS moz_sources (id INTEGER PRIMARY KEY, source TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS moz_history_to_sources (history_id INTEGER, source_id INTEGER, PRIMARY "
        "KEY "
        "(history_id, source_id), FOREIGN KEY (history_id) REFERENCES moz_formhistory(id) ON DELETE CASCADE, "
        "FOREIGN KEY (source_id) REFERENCES moz_sources(id) ON DELETE CASCADE) WITHOUT ROWID;"
        "PRAGMA journal_mode = WAL;"
        "INSERT INTO moz_formhistory (fieldname, value, timesUsed, firstUsed, lastUsed, guid) VALUES (" +
            quoted(field) + ", " + quoted(value) +
            ", 1, 1797113262000000, 1797113262000000, 'g');"
            "INSERT INTO moz_sources (source) VALUES ('https://form.example');"
            "INSERT INTO moz_history_to_sources VALUES (last_insert_rowid(), (SELECT MAX(id) FROM "
            "moz_sources));");
}

// Creates Web Data on first use. Field and value together are the primary key, so adding a pair
// twice aborts.
void AddChromiumFormEntry(const ChromiumFixture& c, const std::string& field, const std::string& value) {
    exec(
        c.profile + "/Web Data",
        "CREATE TABLE IF NOT EXISTS autofill (name VARCHAR, value VARCHAR, value_lower VARCHAR, date_created "
        "INTEGER DEFAULT 0, date_last_used INTEGER DEFAULT 0, count INTEGER DEFAULT 1, PRIMARY KEY (name, "
        "value));"
        "CREATE INDEX IF NOT EXISTS autofill_name ON autofill(name);"
        "CREATE INDEX IF NOT EXISTS autofill_name_value_lower ON autofill(name, value_lower);"
        "INSERT INTO autofill VALUES (" +
            quoted(field) + ", " + quoted(value) + ", lower(" + quoted(value) +
            "), 1797113262, 1797113262, 1);");
}

void WriteFirefoxSession(const FirefoxFixture& f, const std::string& relativePath, const std::string& json) {
    const std::string path = f.profile + "/" + relativePath;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The length 8 is given because the last byte is a zero, which a plain literal would lose. The
    // uncompressed size follows.
    std::string file = std::string("mozLz40\0", 8);
    Put32le(file, uint32_t(json.size()));
    // One literal run, as the simplest LZ4 block is.
    file += char(0xF0);
    // The 15 in the token's upper half says that more length bytes follow, which add up until one
    // is below 255. 300 bytes leave 285, written as 255 and 30; 270 leave 255, written as 255 and
    // 0. The JSON must have at least 15 bytes, as the subtraction is unsigned.
    size_t rest = json.size() - 15;
    for (; rest >= 255; rest -= 255)
        file += char(0xFF);
    file += char(rest);
    std::ofstream(path, std::ios::binary) << file << json;
}

std::string WriteChromiumSession(const ChromiumFixture& c, const std::string& name,
                                 const std::vector<std::string>& urls) {
    const std::string path = c.profile + "/Sessions/" + name;
    std::filesystem::create_directories(c.profile + "/Sessions");
    std::string file = "SNSS";
    Put32le(file, 3);
    // Goes up by one for each URL, so each gets a tab of its own. It is raised before the title is
    // made, so tab 100 is titled Page 1.
    int32_t tab = 100;
    for (const std::string& url : urls) {
        std::string pickle;
        Put32le(pickle, 0); // the pickle's size, not read
        Put32le(pickle, uint32_t(tab++));
        Put32le(pickle, 0);
        Put32le(pickle, uint32_t(url.size()));
        // Zeros fill the text up to a multiple of 4: 17 bytes get 3, and the outer % 4 gives 16
        // bytes none instead of 4.
        pickle += url + std::string((4 - url.size() % 4) % 4, '\0');
        const std::string title = "Page " + std::to_string(tab - 100); // as UTF-16, padded to 4
        Put32le(pickle, uint32_t(title.size()));
        // The braces make a string of two characters, the letter and a zero, which is UTF-16 with
        // the low byte first. The length written above counts characters, not bytes.
        for (char ch : title)
            pickle += std::string{ch, '\0'};
        pickle += std::string((4 - title.size() * 2 % 4) % 4, '\0');
        // The length includes the command byte, hence the + 1, and is stored low byte first: a
        // pickle of 52 bytes gives 53. As it has 16 bits, a pickle can be at most 65534 bytes
        // long.
        const uint16_t size = uint16_t(pickle.size() + 1);
        file += char(size & 0xFF);
        file += char(size >> 8);
        file += char(6); // a tab's navigation
        file += pickle;
    }
    std::ofstream(path, std::ios::binary) << file;
    return path;
}
