#pragma once
// What the browsers remember typed into web forms: Firefox's formhistory.sqlite and the autofill
// entries of Chromium's Web Data (never its addresses or cards).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Browsers.h"

namespace platform {

struct FormEntry {
    std::string field;    // the form field's name
    std::string value;    // what was typed
    int64_t lastUsed = 0; // Unix seconds; 0 when unknown
};

std::string formHistoryDatabase(const BrowserProfile& profile);

// The profile's entries, read from a snapshot; false, with SQLite's reason, when its database
// cannot be read (a profile without one has none).
[[nodiscard]] bool readFormHistory(const BrowserProfile& profile, std::vector<FormEntry>& entries,
                                   std::string& reason);
// Deletes exactly these entries (by field and value) in one transaction, leaving no text of them
// behind; false, changing nothing, while the profile runs or its database cannot be changed.
[[nodiscard]] bool deleteFormEntries(const BrowserProfile& profile, const std::vector<FormEntry>& entries);

} // namespace platform
