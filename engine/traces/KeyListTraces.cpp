/*
 * Lists the values of one registry key as rows and deletes by rewriting that key, for either typed
 * addresses or run history. Kind picks the key, the value names and the data format. Delete goes
 * through rewriteKey, which empties the key, writes the unticked rows back under fresh names,
 * checks the result and only then commits with Close. Typed addresses also need the skip setting
 * put in place before the key is opened, and their unreadable databases gathered when nothing was
 * removed.
 */
#include "KeyListTraces.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "platform/RegistryValues.h"
#include "platform/UrlHistory.h"

const char* KeyListTraces::Name() const {
    return kind_ == Kind::TypedUrls ? QT_TRANSLATE_NOOP("TTools", "Browser Typed URLs")
                                    : QT_TRANSLATE_NOOP("TTools", "Run History");
}

std::array<const char*, 3> KeyListTraces::ColumnCaptions() const {
    return {kind_ == Kind::TypedUrls ? QT_TRANSLATE_NOOP("TTools", "URL")
                                     : QT_TRANSLATE_NOOP("TTools", "Path Name"),
            "", ""}; // no second or third column
}

std::string_view KeyListTraces::keyPath() const {
    return runList() ? platform::kRunMruKey : platform::kTypedUrlsKey;
}

void KeyListTraces::List(TTraceRows& rows) {
    if (!runList()) {
        unreadable_ = listKey(
            keyPath(),
            [](const std::string&, const std::string& data, std::vector<TraceRow>& listed) {
                listed.push_back({platform::stringValueText(data), {}, false, {}});
            },
            rows);
        return;
    }
    listKey(
        keyPath(),
        [](const std::string& name, const std::string& data, std::vector<TraceRow>& listed) {
            // The index value holds the order of the commands and is no command itself, so it gets
            // no row.
            if (platform::isListIndexValueName(name, false))
                return;
            // The suffix is two characters, a backslash and a 1: "calc\1" has six and leaves
            // "calc". Text shorter than two becomes an empty caption, as the subtraction would
            // wrap below zero.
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
        // Data that runCommandOf does not accept gives no text and so cannot stand for a row.
        std::optional<std::string> text =
            runList ? platform::runCommandOf(data) : platform::stringValueText(data);
        if (text && !platform::isListIndexValueName(name, false))
            texts.push_back(std::move(*text));
    }
    for (const TraceRow& row : rows) {
        auto found = std::find(texts.begin(), texts.end(), row.caption);
        if (found == texts.end())
            return false;
        // Each match is used up, so duplicates are counted: two rows "calc" need two values
        // "calc", and one value fails the check.
        texts.erase(found);
    }
    return true;
}

} // namespace

// The key is emptied and written again from the rows that stay, in the order the list shows them.
// All or nothing: when the key does not empty, a kept row cannot be written back or the change
// cannot be committed, the key keeps what it held, the list what it showed, and nothing counts.
int32_t KeyListTraces::Delete(TTraceRows& rows) {
    if (runList())
        return rewriteKey(rows);
    unreadable_.clear();
    // This is set on the class, not on one store, so it must be in place before rewriteKey opens
    // the key and is put back afterwards for later users.
    platform::UrlHistoryStore::SkipUnreadableDatabases(skipUnreadable_);
    const int32_t removed = rewriteKey(rows);
    platform::UrlHistoryStore::SkipUnreadableDatabases(false);
    // Zero with rows still listed can mean that a database blocked the change, so the store is
    // asked for its problems.
    if (removed == 0 && !rows.empty())
        unreadable_ = TURLHistory::UnreadableTexts(platform::UrlHistoryStore(profiles()).ClearProblems());
    return removed;
}

int32_t KeyListTraces::rewriteKey(TTraceRows& rows) {
    startProgress(rows);
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(keyPath());
    if (!key) {
        endProgress();
        return 0;
    }
    // The loop below takes rows off the list as it goes; this copy restores them if the key cannot
    // be completed or committed.
    const std::vector<TraceRow> before(rows.begin(), rows.end());
    emptyKey(*key);
    std::string name, data;
    // Only NoMoreItems proves the key empty. Success means a value is left, and another result
    // means one that cannot be read. The list is still untouched here, so nothing needs restoring.
    if (key->EnumValue(0, SIZE_MAX, SIZE_MAX, name, data) != platform::RegResult::NoMoreItems) {
        key->Abandon();
        endProgress();
        return 0;
    }
    int32_t removed = 0;
    int lastKept = -1;
    int counter = 1;
    for (int i = 0; i < rows.count();) {
        const TraceRow& row = rows[i];
        if (row.checked) {
            rows.removeAt(i);
            stepProgress();
            ++removed;
            // Goes back to the first row not yet written. With A kept, B failing and C ticked, A
            // sets lastKept to 0, B fails at index 1, C is removed, and i returns to 1 to try B
            // again.
            i = lastKept + 1;
            continue;
        }
        const size_t index = size_t(counter - 1);
        const std::string valueName =
            runList() ? platform::runListValueName(index) : platform::typedUrlValueName(index);
        const std::string valueData =
            runList() ? platform::runCommandData(row.caption) : platform::stringValueData(row.caption);
        // A failed write leaves counter alone, so the next row takes the same value name and the
        // names stay without gaps.
        if (key->SetValue(valueName, valueData)) {
            lastKept = i;
            ++counter;
        }
        ++i;
    }
    // A row whose write failed and was never retried is caught here, by reading the key back.
    bool complete = everyRowWritten(*key, rows, runList());
    if (runList())
        complete = key->SetValue("MRUList", platform::rewrittenRunListIndexData()) && complete;
    endProgress();
    if (!complete) {
        key->Abandon();
        rows.assign(before);
        return 0;
    }
    // Close commits the rewrite, so the removals count only once it succeeds.
    if (!key->Close()) {
        rows.assign(before);
        return 0;
    }
    return removed;
}

// Typed addresses are every browser's: all of them change.
std::vector<std::string> KeyListTraces::Brands(const TTraceRows&, bool) const {
    return runList() ? std::vector<std::string>{} : everyBrand();
}

bool KeyListTraces::ProfileHolds(const platform::BrowserProfile&, const TraceRow&) const {
    // No row records which browser it came from, so each typed address counts as held by every
    // profile; run history belongs to none.
    return !runList();
}
