#include "ProfileDatabases.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Files.h"

namespace platform {
namespace {

struct OpenDatabase {
    // Points into the caller's vector, which outlives the list of open databases.
    const BrowserProfile* profile;
    std::unique_ptr<SqliteDatabase> db;
};

DatabaseProblem problemOf(const BrowserProfile& p, const SqliteDatabase* db, const std::string& openError) {
    if (!db)
        return {p.name, false, openError};
    if (db->LastFailureWasBusy())
        return {p.name, true, {}};
    const std::string reason = db->LastError();
    // An empty reason means that SQLite reported no error, as when a callback returned false after
    // a check of its own.
    return {p.name, false, reason.empty() ? "it lacks the browser's tables" : reason};
}

// The profile's database open in a transaction and changed; a problem when it could not be.
std::unique_ptr<SqliteDatabase> openAndChange(const BrowserProfile& p, const ProfileDatabaseChange& how,
                                              std::vector<DatabaseProblem>& problems) {
    if (isProfileRunning(p)) {
        problems.push_back({p.name, true, {}});
        return nullptr;
    }
    std::string openError;
    auto db = SqliteDatabase::OpenForWriting(how.database(p), &openError);
    if (db && (!how.prepare || how.prepare(*db, p)) && db->Begin()) {
        if (!how.change || how.change(*db, p))
            return db;
        // The problem is recorded before the rollback, because ROLLBACK replaces the connection's
        // last error, which problemOf reads.
        problems.push_back(problemOf(p, db.get(), openError));
        db->Rollback();
        return nullptr;
    }
    problems.push_back(problemOf(p, db.get(), openError));
    return nullptr;
}

// A running browser is expected: its profiles stay as they are, named, and the others change. A
// database that cannot be read stops every profile unless the user said to go on without it.
bool stopsEveryProfile(const DatabaseProblem& problem, const ProfileDatabaseChange& how) {
    return !problem.busy && !how.skipUnreadable;
}

} // namespace

bool changeProfileDatabases(const std::vector<BrowserProfile>& profiles, const ProfileDatabaseChange& how,
                            std::vector<DatabaseProblem>& problems) {
    std::vector<OpenDatabase> open;
    bool stopped = false;
    for (const BrowserProfile& p : profiles) {
        if (!fileExists(how.database(p)))
            continue;
        auto db = openAndChange(p, how, problems);
        if (db)
            open.push_back({&p, std::move(db)});
        else
            stopped = stopped || stopsEveryProfile(problems.back(), how);
    }
    bool committed = !stopped && !how.dryRun;
    for (OpenDatabase& each : open) {
        if (committed && each.db->Commit()) {
            // Changed, yet a copy of what went is still on disk: the profile is not done.
            if (how.finish && !how.finish(*each.db, *each.profile))
                problems.push_back(
                    {each.profile->name, false, "cleared, but a copy of the old content stays on disk"});
            continue;
        }
        each.db->Rollback();
        if (!stopped && !how.dryRun)
            problems.push_back(problemOf(*each.profile, each.db.get(), {}));
        committed = false;
    }
    const bool onlySkipped =
        std::all_of(problems.begin(), problems.end(),
                    [&](const DatabaseProblem& problem) { return !problem.busy && how.skipUnreadable; });
    return committed && !stopped && onlySkipped;
}

} // namespace platform
