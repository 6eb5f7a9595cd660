#pragma once
// Chromium's Preferences file (JSON) keeps, per origin, how much the user engaged with a site and
// its media: a cleared visit is still there. The entries go with a whole history clear; every other
// byte of the file stays as the browser wrote it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Browsers.h"

namespace platform {

// The text with profile.content_settings.exceptions.site_engagement and .media_engagement emptied;
// the text itself when it holds neither; nothing when it is no JSON object.
std::optional<std::string> withoutEngagement(std::string_view preferences);

// The same for a closed profile's Preferences file, replaced atomically; false when the file is
// there but could not be read, understood or written.
[[nodiscard]] bool clearEngagement(const BrowserProfile& profile);

} // namespace platform
