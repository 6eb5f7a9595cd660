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
    // Clears every profile: its visits, and the places or urls rows that no bookmark keeps, with the
    // tables that hang on them, one transaction per profile. False when any profile could not be
    // cleared (running, locked, not the expected tables): that profile is left unchanged.
    bool ClearHistory();
    // Removes the visits made in [fromUtc, toUtc) from every profile, and the rows left without a
    // visit that no bookmark keeps. False when any profile could not be changed.
    bool DeleteVisitsBetween(int64_t fromUtc, int64_t toUtc);

    const std::vector<BrowserProfile>& Profiles() const { return profiles_; }

private:
    std::vector<BrowserProfile> profiles_;
};

} // namespace platform
