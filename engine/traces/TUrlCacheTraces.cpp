/*
 * Lists browser cookies or cache entries from the URL cache and deletes the checked ones singly,
 * with the kind choosing between the two. List stores each entry's name and file in its row, and
 * Delete hands that same pair back to the cache, so both must stay as listed.
 */
#include "TUrlCacheTraces.h"

#include <QtGlobal>

#include "platform/Sqlite.h"

const char* TUrlCacheTraces::Name() const {
    return kind_ == Kind::Cookies ? QT_TRANSLATE_NOOP("TTools", "Browser Cookies")
                                  : QT_TRANSLATE_NOOP("TTools", "Browser Cache");
}

std::array<const char*, 3> TUrlCacheTraces::ColumnCaptions() const {
    return {kind_ == Kind::Cookies ? QT_TRANSLATE_NOOP("TTools", "Cookies")
                                   : QT_TRANSLATE_NOOP("TTools", "URL"),
            QT_TRANSLATE_NOOP("TTools", "File"), QT_TRANSLATE_NOOP("TTools", "Size")};
}

TSortColumn TUrlCacheTraces::SortColumn(int column) const {
    // A column outside 0 to 2 gets a default-constructed TSortColumn.
    return column == 0 ? kByName : column == 1 ? kBySecond : column == 2 ? kBySize : TSortColumn{};
}

void TUrlCacheTraces::List(TTraceRows& rows) {
    const bool cookies = kind_ == Kind::Cookies;
    std::vector<TTraceRow> listed;
    std::unique_ptr<TUrlCacheAccess> cache = sources_.urlCache();
    platform::UrlCacheEntryInfo entry;
    for (bool more = cache->FindFirst(cookies ? "Cookie:" : "", entry); more; more = cache->FindNext(entry)) {
        // The cache listing skips entries flagged as cookies or URL history, which are not cache
        // content.
        if (!cookies &&
            (entry.cacheEntryType & (platform::COOKIE_CACHE_ENTRY | platform::URLHISTORY_CACHE_ENTRY)))
            continue;
        listed.push_back({entry.sourceUrlName,
                          {entry.localFileName, std::to_string(entry.size)},
                          false,
                          entry.localFileName,
                          0,
                          {},
                          std::move(entry.profile)});
    }
    cache->FindClose();
    unreadable_ = cache->Unreadable();
    rows.assign(std::move(listed));
}

// A failed deletion keeps its row and the last kept index, so the row is tried again after the
// next successful removal.
int32_t TUrlCacheTraces::Delete(TTraceRows& rows) {
    startProgress(rows);
    std::unique_ptr<TUrlCacheAccess> cache = sources_.urlCache();
    int32_t deleted = 0;
    int lastKept = -1;
    for (int i = 0; i < rows.count();) {
        if (!rows[i].checked) {
            lastKept = i++;
            continue;
        }
        const bool ok = cache->Delete(rows[i].caption, rows[i].source);
        stepProgress();
        if (ok) {
            rows.removeAt(i);
            ++deleted;
            // With A unchecked, B failing and C deleted, i goes back from 2 to 1 and B is tried
            // again. Each restart has removed a row, so the loop ends.
            i = lastKept + 1;
        } else {
            ++i;
        }
    }
    endProgress();
    return deleted;
}

bool TUrlCacheTraces::ProfileHolds(const platform::BrowserProfile& p, const TTraceRow& row) const {
    // The added slash keeps a folder ending in "Default" from claiming files of a sibling "Default
    // 2".
    return row.source == p.cookieDatabase() || row.source.starts_with(p.cacheRoot() + "/") ||
           row.source.starts_with(p.folder + "/");
}

// A cookie database another program holds keeps its rows as a running browser does.
std::string TUrlCacheTraces::WhyLeft(const TTraceRow& row) const {
    std::string why = TTraceSource::WhyLeft(row);
    // Only the base class's fallback is refined, so a running browser stays the reason given. The
    // text must match the one TTraceSource::WhyLeft returns.
    if (kind_ == Kind::Cookies && why == "could not be changed" &&
        platform::SqliteDatabase::IsLocked(row.source))
        why = "its database is locked by another program";
    return why;
}
