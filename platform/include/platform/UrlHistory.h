#pragma once
// The URL history store in the shape of IUrlHistoryStg2: enumerate with a prefix filter, clear all.
// Behind it: the history databases of every browser profile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

struct StatUrl {
    std::string url;
    std::string title;
    int64_t lastVisited = 0; // Unix seconds, UTC; 0 when unknown
    std::string profile;     // the name of the profile it comes from
};

// A profile whose history database cannot be read or changed now.
struct DatabaseProblem {
    std::string profile; // its name
    bool busy = false;   // its browser runs or holds the database; else the database cannot be read
    std::string reason;  // why it cannot be read
    // "Firefox x's history database: file is not a database"
    std::string description() const { return profile + "'s history database: " + reason; }
};

class UrlHistoryEnum {
public:
    explicit UrlHistoryEnum(std::vector<StatUrl> entries) : entries_(std::move(entries)) {}
    void SetFilter(const std::string& prefix) { prefix_ = prefix; }
    // The next entry whose URL begins with the filter; false when none remains.
    bool Next(StatUrl& entry);

private:
    std::vector<StatUrl> entries_;
    std::string prefix_;
    size_t next_ = 0;
};

class UrlHistoryStore {
public:
    explicit UrlHistoryStore(std::vector<BrowserProfile> profiles) : profiles_(std::move(profiles)) {}
    // The store over the user's profiles.
    static std::unique_ptr<UrlHistoryStore> Create();

    // Every visited entry of every profile, read from snapshots, and of the system's own history
    // (Windows: Internet Explorer's); a database that cannot be read is one of Unreadable()
    // afterwards.
    std::unique_ptr<UrlHistoryEnum> EnumUrls();
    const std::vector<DatabaseProblem>& Unreadable() const { return unreadable_; }
    // Clears the web visits (http and https, what the history list shows) of every profile, the
    // places or urls rows they leave that no bookmark keeps, and the rows of other tables that
    // belong to what went. All or nothing: every profile's transaction is open and changed before
    // any commits, and when any profile cannot be changed (running, locked, unreadable) no profile
    // is changed and the result is false. With SkipUnreadableDatabases, the profiles that can be
    // read are cleared without those that cannot. The system's own history is cleared after them.
    bool ClearHistory();
    // The same for the web visits made in [fromUtc, toUtc).
    bool DeleteVisitsBetween(int64_t fromUtc, int64_t toUtc);
    // What would keep a clear from changing each profile now: found by a clear rolled back.
    std::vector<DatabaseProblem> ClearProblems() const;
    // The names of the profiles whose browser runs or holds the database (a quick look: the
    // databases are only opened).
    std::vector<std::string> BusyProfiles() const;
    // The user's word, for this process, that a clear goes on without the databases that cannot be
    // read. The history plug-in clears through its own store: the word reaches it here.
    static void SkipUnreadableDatabases(bool skip);
    static bool SkipsUnreadableDatabases();
    // Whether a URL is a web visit: http or https.
    static bool IsWebUrl(const std::string& url);

    const std::vector<BrowserProfile>& Profiles() const { return profiles_; }

private:
    std::vector<BrowserProfile> profiles_;
    std::vector<DatabaseProblem> unreadable_;
};

} // namespace platform
