#include "platform/FormHistory.h"

#include <cstdlib>

#include "platform/Files.h"
#include "platform/Sqlite.h"

namespace platform {
namespace {

bool isFirefox(const BrowserProfile& p) {
    return p.kind == BrowserProfile::Kind::Firefox;
}

// Firefox keeps microseconds since 1970, Chromium's autofill seconds since 1970.
int64_t unixSeconds(const BrowserProfile& p, const std::string& stored) {
    // Firefox's 1700000000000000 becomes 1700000000. Text that does not start with a number gives
    // 0.
    const int64_t value = std::strtoll(stored.c_str(), nullptr, 10);
    return isFirefox(p) ? value / 1000000 : value;
}

bool deleteOne(SqliteDatabase& db, const BrowserProfile& p, const FormEntry& entry) {
    if (!isFirefox(p))
        return db.Exec("DELETE FROM autofill WHERE name = ?1 AND value = ?2", {entry.field, entry.value}) &&
               db.Changes() > 0;
    // Firefox ties sources to entries; they go with them.
    if (!db.ExecWhereTableIs(
            "moz_history_to_sources",
            "DELETE FROM moz_history_to_sources WHERE history_id IN (SELECT id FROM moz_formhistory WHERE "
            "fieldname = ?1 AND value = ?2)",
            {entry.field, entry.value}))
        return false;
    return db.Exec("DELETE FROM moz_formhistory WHERE fieldname = ?1 AND value = ?2",
                   {entry.field, entry.value}) &&
           db.Changes() > 0;
}

} // namespace

std::string formHistoryDatabase(const BrowserProfile& p) {
    return p.folder + (isFirefox(p) ? "/formhistory.sqlite" : "/Web Data");
}

bool readFormHistory(const BrowserProfile& p, std::vector<FormEntry>& entries, std::string& reason) {
    const std::string database = formHistoryDatabase(p);
    // A profile without the database simply has no entries, which is a success.
    if (!fileExists(database))
        return true;
    auto db = SqliteDatabase::OpenSnapshot(database, &reason);
    if (!db)
        return false;
    const char* sql = isFirefox(p)
                          ? "SELECT fieldname, value, IFNULL(lastUsed, 0) FROM moz_formhistory ORDER BY id"
                          : "SELECT name, value, date_last_used FROM autofill ORDER BY rowid";
    // Rows gather here first, so a query that fails midway leaves the caller's entries as they
    // were.
    std::vector<FormEntry> read;
    if (!db->Query(sql, {}, [&](const std::vector<std::string>& r) {
            read.push_back({r[0], r[1], unixSeconds(p, r[2])});
        })) {
        reason = db->LastError();
        return false;
    }
    entries.insert(entries.end(), read.begin(), read.end());
    return true;
}

bool deleteFormEntries(const BrowserProfile& p, const std::vector<FormEntry>& entries) {
    if (entries.empty() || isProfileRunning(p))
        return false; // a running browser's files are never changed
    auto db = SqliteDatabase::OpenForWriting(formHistoryDatabase(p));
    if (!db || !db->EraseDeletedContent() || !db->Begin())
        return false;
    for (const FormEntry& entry : entries)
        if (!deleteOne(*db, p, entry)) {
            db->Rollback();
            return false;
        }
    // Deleted, but while a log still holds the entries they are not gone from the disk.
    return db->Commit() && db->TruncateWriteAheadLogs();
}

} // namespace platform
