// Linux has no system URL cache: only the browsers' own caches are listed.
#include "SystemUrlCache.h"

#include <pwd.h>
#include <unistd.h>

namespace platform {

std::vector<UrlCacheEntryInfo> systemUrlCacheEntries(const std::string& /*pattern*/) {
    return {};
}

bool deleteSystemUrlCacheEntry(const std::string& /*name*/, const std::string& /*localFileName*/) {
    return false;
}

std::string cookieUserName() {
    passwd entry{};
    passwd* pw = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &pw) == 0 && pw)
        return pw->pw_name;
    return std::to_string(getuid());
}

} // namespace platform
