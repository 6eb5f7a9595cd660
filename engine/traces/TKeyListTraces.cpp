#include "TKeyListTraces.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "platform/RegistryValues.h"
#include "platform/UrlHistory.h"

const char* TKeyListTraces::Name() const {
    return kind_ == Kind::TypedUrls ? QT_TRANSLATE_NOOP("TTools", "Browser Typed URLs")
                                    : QT_TRANSLATE_NOOP("TTools", "Run History");
}

std::array<const char*, 3> TKeyListTraces::ColumnCaptions() const {
    return {kind_ == Kind::TypedUrls ? QT_TRANSLATE_NOOP("TTools", "URL")
                                     : QT_TRANSLATE_NOOP("TTools", "Path Name"),
            "", ""}; // no second or third column
}

std::string_view TKeyListTraces::keyPath() const {
    return runList() ? platform::kRunMruKey : platform::kTypedUrlsKey;
}

void TKeyListTraces::List(TTraceRows& rows) {
    if (!runList()) {
        // The value's data is kept whole: written back, it still names the profile it came from.
        unreadable_ = listKey(
            keyPath(),
            [](const std::string&, const std::string& data, std::vector<TTraceRow>& listed) {
                TTraceRow row{platform::stringValueText(data), {}, false, {}};
                row.key = data;
                row.profile = platform::typedUrlProfile(data);
                listed.push_back(std::move(row));
            },
            rows);
        return;
    }
    unreadable_ = listKey(
        keyPath(),
        [](const std::string& name, const std::string& data, std::vector<TTraceRow>& listed) {
            if (platform::isListIndexValueName(name, false))
                return;
            const std::string text = platform::stringValueText(data); // less the "\1" after each command
            listed.push_back(
                {text.size() < 2 ? std::string() : text.substr(0, text.size() - 2), {}, false, {}});
        },
        rows);
}

namespace {

// Whether the key holds a value for every row the list keeps.
bool everyRowWritten(const platform::RegistryKey& key, const TTraceRows& rows, bool runList) {
    std::vector<std::string> texts;
    std::string name, data;
    for (size_t i = 0; key.EnumValue(i, SIZE_MAX, SIZE_MAX, name, data) == platform::RegResult::Success;
         ++i) {
        std::optional<std::string> text =
            runList ? platform::runCommandOf(data) : platform::stringValueText(data);
        if (text && !platform::isListIndexValueName(name, false))
            texts.push_back(std::move(*text));
    }
    for (const TTraceRow& row : rows) {
        auto found = std::find(texts.begin(), texts.end(), row.caption);
        if (found == texts.end())
            return false;
        texts.erase(found);
    }
    return true;
}

} // namespace

// The key is emptied and written again from the rows that stay, in the order the list shows them.
// All or nothing: when the key does not empty, a kept row cannot be written back or the change
// cannot be committed, the key keeps what it held, the list what it showed, and nothing counts.
int32_t TKeyListTraces::Delete(TTraceRows& rows) {
    if (runList())
        return rewriteKey(rows);
    unreadable_.clear();
    const std::vector<TTraceRow> asked(rows.begin(), rows.end());
    platform::UrlHistoryStore::SkipUnreadableDatabases(skipUnreadable_);
    const int32_t rewritten = rewriteKey(rows);
    platform::UrlHistoryStore::SkipUnreadableDatabases(false);
    // A running browser's profiles keep their addresses while the others change: what went is what
    // the key no longer lists.
    const int32_t removed = recountAfterRewrite(asked, rows);
    if (rewritten == 0 && !rows.empty())
        unreadable_ = TURLHistory::UnreadableTexts(platform::UrlHistoryStore(profiles()).ClearProblems());
    return removed;
}

namespace {

bool sameEntry(const TTraceRow& a, const TTraceRow& b) {
    return a.caption == b.caption && a.profile == b.profile;
}

} // namespace

// The key listed again after a rewrite: each ticked row still there stays ticked (so its profile
// can be named), and the ticked rows that are gone are counted.
int32_t TKeyListTraces::recountAfterRewrite(const std::vector<TTraceRow>& asked, TTraceRows& rows) {
    TTraceRows now;
    const std::vector<std::string> unreadable = unreadable_;
    List(now);
    unreadable_ = unreadable; // what the deletion found, not what listing again finds
    std::vector<TTraceRow> listed(now.begin(), now.end());
    std::vector<bool> matched(listed.size(), false);
    int32_t removed = 0;
    for (const TTraceRow& row : asked) {
        size_t i = 0;
        while (i < listed.size() && (matched[i] || !sameEntry(listed[i], row)))
            ++i;
        if (i < listed.size()) {
            matched[i] = true;
            listed[i].checked = row.checked;
        } else if (row.checked) {
            ++removed;
        }
    }
    rows.assign(std::move(listed));
    return removed;
}

int32_t TKeyListTraces::rewriteKey(TTraceRows& rows) {
    startProgress(rows);
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(keyPath());
    if (!key) {
        endProgress();
        return 0;
    }
    const std::vector<TTraceRow> before(rows.begin(), rows.end());
    emptyKey(*key);
    std::string name, data;
    if (key->EnumValue(0, SIZE_MAX, SIZE_MAX, name, data) != platform::RegResult::NoMoreItems) {
        key->Abandon();
        endProgress();
        return 0;
    }
    int32_t removed = 0;
    int lastKept = -1;
    int counter = 1;
    for (int i = 0; i < rows.count();) {
        const TTraceRow& row = rows[i];
        if (row.checked) {
            rows.removeAt(i);
            stepProgress();
            ++removed;
            i = lastKept + 1;
            continue;
        }
        const size_t index = size_t(counter - 1);
        const std::string valueName =
            runList() ? platform::runListValueName(index) : platform::typedUrlValueName(index);
        const std::string valueData = runList()         ? platform::runCommandData(row.caption)
                                      : row.key.empty() ? platform::stringValueData(row.caption)
                                                        : row.key;
        if (key->SetValue(valueName, valueData)) {
            lastKept = i;
            ++counter;
        }
        ++i;
    }
    bool complete = everyRowWritten(*key, rows, runList());
    if (runList())
        complete = key->SetValue("MRUList", platform::rewrittenRunListIndexData()) && complete;
    endProgress();
    if (!complete) {
        key->Abandon();
        rows.assign(before);
        return 0;
    }
    if (!key->Close()) {
        rows.assign(before);
        return 0;
    }
    return removed;
}

// A typed address that names no profile (the system's own key) stands for every browser's.
std::vector<std::string> TKeyListTraces::Brands(const TTraceRows& rows, bool clearAll) const {
    if (runList())
        return {};
    const bool named =
        std::all_of(rows.begin(), rows.end(), [](const TTraceRow& row) { return !row.profile.empty(); });
    return named ? TTraceSource::Brands(rows, clearAll) : everyBrand();
}

bool TKeyListTraces::ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const {
    return !runList() && (row.profile.empty() || row.profile == profile.name);
}
