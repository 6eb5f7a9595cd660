#include "platform/Sqlite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// Paths are UTF-8 strings; Windows would read a narrow path in its ANSI code page.
std::filesystem::path fileSystemPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return path;
#endif
}

constexpr int kBusyTimeoutMs = 500;

// Finalizes the statement on every way out. That also holds after a failed prepare, since
// sqlite3_finalize accepts null.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& params, Statement& s) {
    // Only the first statement in sql is compiled; text after it is ignored.
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &s.stmt, nullptr) != SQLITE_OK)
        return false;
    // SQLite numbers parameters from 1, so params[0] becomes ?1. SQLITE_TRANSIENT makes SQLite
    // take its own copy of the text.
    for (size_t i = 0; i < params.size(); ++i)
        if (sqlite3_bind_text(s.stmt, int(i + 1), params[i].data(), int(params[i].size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            return false;
    return true;
}

} // namespace

SqliteDatabase::SqliteDatabase(sqlite3* db, std::string tempFolder)
    : db_(db), tempFolder_(std::move(tempFolder)) {}

SqliteDatabase::~SqliteDatabase() {
    // Closing comes first, because Windows will not delete files that are still open. A
    // transaction left open is rolled back by the close.
    sqlite3_close_v2(db_);
    if (!tempFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(fileSystemPath(tempFolder_), ignored);
    }
}

namespace {

// A failed open usually still yields a handle, which holds the message and must be closed. The
// message is copied before the close frees it; why serves when there is no handle.
std::unique_ptr<SqliteDatabase> failed(sqlite3* db, const std::string& why, std::string* error) {
    if (error)
        *error = db ? sqlite3_errmsg(db) : why;
    sqlite3_close_v2(db);
    return nullptr;
}

} // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenForWriting(const std::string& path, std::string* error) {
    if (!fileExists(path))
        return failed(nullptr, "no such file", error);
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a file that vanished after the check is not made anew. Opening
    // reads no content, so a lock or a file that is no database shows up only at the first
    // statement.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK)
        return failed(db, "out of memory", error);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenSnapshot(const std::string& path, std::string* error) {
    if (!fileExists(path))
        return failed(nullptr, "no such file", error);
    const std::string pattern = makeTemporaryFolder("ashvale-snapshot-");
    if (pattern.empty())
        return failed(nullptr, "no temporary folder for a copy", error);
    const std::string copy = pattern + "/db";
    std::error_code copied;
    std::filesystem::copy_file(fileSystemPath(path), fileSystemPath(copy), copied);
    // The latest changes may still be only in the log, and a journal may be needed to undo a
    // broken-off write. SQLite finds them by name, so they must sit beside the copy with the same
    // suffixes.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ignored;
        if (fileExists(path + suffix))
            std::filesystem::copy_file(fileSystemPath(path + suffix), fileSystemPath(copy + suffix), ignored);
    }
    sqlite3* db = nullptr;
    // If the copy failed, the open is skipped and db stays null, so the file error is what gets
    // reported. The copy is opened for writing because SQLite may have to recover it from its log
    // or journal.
    if (copied || sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::error_code ignored;
        std::filesystem::remove_all(fileSystemPath(pattern), ignored);
        return failed(db, copied.message(), error);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, pattern));
}

bool SqliteDatabase::IsLocked(const std::string& path) {
    auto db = OpenForWriting(path);
    // Begin asks for the write lock, so a busy failure means that another connection is in the
    // way, after a wait of up to kBusyTimeoutMs. A file that cannot be opened counts as not
    // locked.
    if (!db || db->Begin()) {
        if (db)
            db->Rollback();
        return false;
    }
    return db->LastFailureWasBusy();
}

bool SqliteDatabase::Exec(const std::string& sql, const std::vector<std::string>& params) {
    Statement s;
    if (!prepare(db_, sql, params, s))
        return false;
    int rc;
    // Rows are dropped, but the statement must be stepped to its end to take full effect.
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

bool SqliteDatabase::Query(const std::string& sql, const std::vector<std::string>& params,
                           const std::function<void(const std::vector<std::string>&)>& row) {
    Statement s;
    if (!prepare(db_, sql, params, s))
        return false;
    const int columns = sqlite3_column_count(s.stmt);
    // One vector serves all rows, so a callback must copy what it wants to keep.
    std::vector<std::string> values(static_cast<size_t>(columns), std::string());
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // The text is fetched before its size, because fetching may convert the value and
            // change its length. NULL arrives as an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
            values[size_t(c)].assign(text ? text : "", text ? size_t(sqlite3_column_bytes(s.stmt, c)) : 0);
        }
        row(values);
    }
    // False can come after some rows have already reached the callback.
    return rc == SQLITE_DONE;
}

namespace {

// Schema names are ours, never outside input; they are spliced into SQL, so only letters pass.
bool isSchemaName(const std::string& schema) {
    return !schema.empty() && std::all_of(schema.begin(), schema.end(),
                                          [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

} // namespace

std::optional<bool> SqliteDatabase::HasTable(const std::string& table, const std::string& schema) {
    bool found = false;
    if (!isSchemaName(schema))
        return false;
    if (!Query("SELECT 1 FROM " + schema + ".sqlite_master WHERE type = 'table' AND name = ?1", {table},
               [&](const std::vector<std::string>&) { found = true; }))
        return std::nullopt;
    return found;
}

bool SqliteDatabase::ExecWhereTableIs(const std::string& table, const std::string& sql,
                                      const std::vector<std::string>& params, const std::string& schema) {
    const std::optional<bool> has = HasTable(table, schema);
    return has && (!*has || Exec(sql, params));
}

bool SqliteDatabase::Attach(const std::string& path, const std::string& schema) {
    return isSchemaName(schema) && fileExists(path) && Exec("ATTACH DATABASE ?1 AS " + schema, {path});
}

namespace {

// Each database's journal mode; false when any could not be read (the list is then not whole).
bool journalModes(SqliteDatabase& db, std::vector<std::pair<std::string, std::string>>& modes) {
    std::vector<std::string> schemas;
    bool read = db.Query("PRAGMA database_list", {}, [&](const std::vector<std::string>& r) {
        if (r[1] != "temp")
            schemas.push_back(r[1]);
    });
    for (const std::string& schema : schemas)
        if (isSchemaName(schema))
            read = db.Query("PRAGMA " + schema + ".journal_mode", {}, [&](const std::vector<std::string>& r) {
                modes.emplace_back(schema, r[0]);
            }) && read;
    return read;
}

} // namespace

bool SqliteDatabase::EraseDeletedContent() {
    std::vector<std::pair<std::string, std::string>> modes;
    bool ok = Exec("PRAGMA secure_delete = ON") && journalModes(*this, modes);
    for (const auto& [schema, mode] : modes)
        if (mode != "wal")
            ok = Exec("PRAGMA " + schema + ".journal_mode = TRUNCATE") && ok;
    return ok;
}

bool SqliteDatabase::TruncateWriteAheadLogs() {
    std::vector<std::pair<std::string, std::string>> modes;
    bool ok = journalModes(*this, modes);
    for (const auto& [schema, mode] : modes)
        if (mode == "wal") {
            bool done = false; // the first column says whether a reader kept it from completing
            const bool ran = Query("PRAGMA " + schema + ".wal_checkpoint(TRUNCATE)", {},
                                   [&](const std::vector<std::string>& r) { done = r[0] == "0"; });
            ok = ran && done && ok;
        }
    return ok;
}

bool SqliteDatabase::Begin() {
    return Exec("BEGIN IMMEDIATE");
}
bool SqliteDatabase::Commit() {
    return Exec("COMMIT");
}
void SqliteDatabase::Rollback() {
    (void)Exec("ROLLBACK"); // one that fails is undone by SQLite when the connection closes
}
int64_t SqliteDatabase::Changes() const {
    return sqlite3_changes64(db_);
}

std::string SqliteDatabase::LastError() const {
    const int code = sqlite3_errcode(db_);
    // ROW and DONE are normal step results, yet sqlite3_errmsg has texts for them too, which would
    // read like errors.
    return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE ? std::string()
                                                                          : sqlite3_errmsg(db_);
}

bool SqliteDatabase::LastFailureWasBusy() const {
    const int code = sqlite3_errcode(db_);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

} // namespace platform
