#pragma once
// How Firefox and the Chromium family lay out their profiles, the same on every system: each
// system's findBrowserProfiles says where the roots are.
#include <string>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

// The profiles profiles.ini lists below `root`; a relative profile's cache is at the same relative
// place below `cacheRoot`, an absolute one's inside the profile.
void addFirefoxProfiles(const std::string& brand, const std::string& root, const std::string& cacheRoot,
                        std::vector<BrowserProfile>& out);
// The profiles of a user data folder ("Default", "Profile N", or the folder itself for Opera);
// their cache below `cacheBase` at the same place, or inside the profile when it is empty.
void addChromiumProfiles(const std::string& brand, const std::string& userData, const std::string& cacheBase,
                         std::vector<BrowserProfile>& out);
// A profile reached by two paths (a root that links to another) is one profile.
void keepEachFolderOnce(std::vector<BrowserProfile>& profiles);

} // namespace platform
