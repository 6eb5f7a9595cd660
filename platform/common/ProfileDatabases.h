#pragma once
// One database of several browser profiles changed as one step: the history clear and the typed
// addresses both go through here.
#include <functional>
#include <string>
#include <vector>

#include "platform/Browsers.h"
#include "platform/Sqlite.h"
#include "platform/UrlHistory.h"

namespace platform {

struct ProfileDatabaseChange {
    std::function<std::string(const BrowserProfile&)> database; // its file in a profile
    // Before the transaction begins (attaching the profile's other databases); false on failure.
    std::function<bool(SqliteDatabase&, const BrowserProfile&)> prepare;
    // Runs the changes inside the open transaction; false on any failure. Without it the databases
    // are only opened in a transaction.
    std::function<bool(SqliteDatabase&, const BrowserProfile&)> change;
    // After the profile's commit (leaving no old content in logs, removing derived files); false
    // when old content stays on disk.
    std::function<bool(SqliteDatabase&, const BrowserProfile&)> finish;
    // The user agreed that the readable profiles change when others cannot be read.
    bool skipUnreadable = false;
    bool dryRun = false; // every change is rolled back: only the problems are found
};

// Every profile's database that exists is opened in a transaction and changed before any commits.
// A busy profile (its browser runs or holds the database) keeps its database unchanged while the
// others change; one that cannot be read keeps
// every profile unchanged, unless the change skips those. Returns whether the change was committed
// in every profile (every readable one, when skipping); `problems` gets each profile that kept its
// database unchanged, and why.
bool changeProfileDatabases(const std::vector<BrowserProfile>& profiles, const ProfileDatabaseChange& how,
                            std::vector<DatabaseProblem>& problems);

} // namespace platform
