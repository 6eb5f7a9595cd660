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

    // Every visited entry of every profile, read from snapshots.
    std::unique_ptr<UrlHistoryEnum> EnumUrls();
    // Clears the web visits (http and https, what the history list shows) of every profile, the
    // places or urls rows they leave that no bookmark keeps, and the rows of other tables that
    // belong to what went. All or nothing: every profile's transaction is open before anything
    // changes, and when any profile cannot be changed (running, locked, not the expected tables)
    // no profile is changed and the result is false.
    bool ClearHistory();
    // The same for the web visits made in [fromUtc, toUtc).
    bool DeleteVisitsBetween(int64_t fromUtc, int64_t toUtc);
    // The names of the profiles with history that a clear would have to change but cannot now,
    // because their browser runs or holds the database.
    std::vector<std::string> BusyProfiles() const;
    // Whether a URL is a web visit: http or https.
    static bool IsWebUrl(const std::string& url);

    const std::vector<BrowserProfile>& Profiles() const { return profiles_; }

private:
    std::vector<BrowserProfile> profiles_;
};

} // namespace platform
