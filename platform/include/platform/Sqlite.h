#pragma once
// A small wrapper over the SQLite C API for the browsers' databases: every value is bound, never
// spliced into SQL text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStatement;

class SqliteDatabase {
public:
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Writing: the live file, with a short busy timeout; nothing when it cannot be opened (`error`,
    // when given, then says why).
    static std::unique_ptr<SqliteDatabase> OpenForWriting(const std::string& path,
                                                          std::string* error = nullptr);
    // Reading: a copy of the file (and its journal or WAL) in a temporary folder, so that a running
    // browser is never disturbed and its locks never block the reading.
    static std::unique_ptr<SqliteDatabase> OpenSnapshot(const std::string& path,
                                                        std::string* error = nullptr);

    // Whether another connection holds the database so that it cannot be written now.
    static bool IsLocked(const std::string& path);

    // Whether the table exists in the main database, or in an attached one (`schema`); nothing when
    // that cannot be looked up (a damaged or locked file is not taken for a missing table).
    [[nodiscard]] std::optional<bool> HasTable(const std::string& table, const std::string& schema = "main");
    // Runs `sql` where the table exists; false when it cannot be looked up or the statement fails.
    [[nodiscard]] bool ExecWhereTableIs(const std::string& table, const std::string& sql,
                                        const std::vector<std::string>& params = {},
                                        const std::string& schema = "main");
    // Attaches another database file under a name of ours (letters only), for one transaction to
    // span both.
    [[nodiscard]] bool Attach(const std::string& path, const std::string& schema);
    // Before changes: deleted content is overwritten (secure_delete), and a rollback journal is
    // truncated at the commit rather than left holding the old pages. Write-ahead logs stay.
    [[nodiscard]] bool EraseDeletedContent();
    // After the commit: every write-ahead log is checkpointed into its database and truncated, so
    // no old page stays in it.
    [[nodiscard]] bool TruncateWriteAheadLogs();
    // Runs one statement with text parameters; false on any error.
    [[nodiscard]] bool Exec(const std::string& sql, const std::vector<std::string>& params = {});
    // Runs a query; the callback gets each row's columns as text (NULL as empty) and an
    // is-null flag per column.
    [[nodiscard]] bool Query(const std::string& sql, const std::vector<std::string>& params,
                             const std::function<void(const std::vector<std::string>&)>& row);
    // BEGIN IMMEDIATE: false when the database stays locked past the busy timeout.
    [[nodiscard]] bool Begin();
    [[nodiscard]] bool Commit();
    void Rollback();
    int64_t Changes() const;
    // After a failed call: SQLite's reason (empty when SQLite saw no error), and whether another
    // connection held the database.
    std::string LastError() const;
    bool LastFailureWasBusy() const;

private:
    explicit SqliteDatabase(sqlite3* db, std::string tempFolder = {});
    sqlite3* db_;
    std::string tempFolder_;
};

} // namespace platform
