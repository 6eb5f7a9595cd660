#pragma once
// The six trace categories: listing them into the traces list and deleting at their source.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TLog.h"
#include "TSortMode.h"
#include "TTraceRows.h"
#include "TURLHistory.h"
#include "platform/Registry.h"
#include "platform/Trash.h"
#include "platform/UrlCache.h"

enum TraceCategory {
    tcHistory = 0,
    tcCookies = 1,
    tcCache = 2,
    tcTypedUrls = 3,
    tcRecentDocs = 4,
    tcRunList = 5
};

// The URL cache as the trace logic uses it; tests give an in-memory one.
class TUrlCacheAccess {
public:
    virtual ~TUrlCacheAccess() = default;
    virtual bool FindFirst(const std::string& pattern, platform::UrlCacheEntryInfo& entry) = 0;
    virtual bool FindNext(platform::UrlCacheEntryInfo& entry) = 0;
    virtual void FindClose() = 0;
    // Deletes the entry listed under that name in that file, and no other.
    virtual bool Delete(const std::string& sourceUrlName, const std::string& localFileName) = 0;
    static std::unique_ptr<TUrlCacheAccess> Platform();
};

// The progress bar the deletions drive.
class TTraceProgress {
public:
    virtual ~TTraceProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
};

struct TTraceSources {
    std::function<std::unique_ptr<platform::RegistryKey>(std::string_view path)> openKey;
    std::function<std::unique_ptr<TUrlCacheAccess>()> urlCache;
    std::function<std::vector<platform::BrowserProfile>()> browserProfiles;
    std::string historyModule = TURLHistory::DefaultModuleFile();
    static TTraceSources Platform();
};

// What asking for a deletion of traces came to.
struct TTraceClearing {
    bool declined = false;
    int32_t deleted = 0;
    int32_t left = 0;              // rows still listed after the deletion
    std::string line;              // "Deleted Browser Cookies: 2 in total 2." (as logged)
    std::vector<std::string> busy; // the browsers that kept their traces because they run
};

class TTools {
public:
    explicit TTools(TTraceSources sources = TTraceSources::Platform());

    TTraceRows* Rows = nullptr;
    int32_t Category = -1;
    TURLHistory History;
    TTraceProgress* TraceProgressBar = nullptr;

    static const std::array<const char*, 6>& CategoryTexts();
    static std::array<const char*, 3> ColumnCaptions(int category);
    static bool IsClearOnly(int category) { return category == tcHistory || category == tcRecentDocs; }

    // The category box's items; then "Browser Cookies" is current and listed.
    std::vector<std::string> FillCategories();
    bool SetCategory(int index);
    void ListTraces();
    // Deletes at the source and writes the category's log line; returns the count deleted.
    int32_t DeleteTraces(TLog& log);
    std::string LastDeletionLine; // what the last deletion logged, without the time stamp
    // The question asked before a deletion no Trash brings back, saying what will go: "Delete 12
    // cookies from Firefox and Chromium?" (Clear: every row; else the checked ones).
    std::string DeletionQuestion(bool clearAll) const;
    // What a deletion takes: "12 cookies from Firefox and Chromium".
    std::string DeletionSubject(bool clearAll) const;
    // After a deletion that left rows: the browser profiles that hold them and run, to be closed.
    std::vector<std::string> BusyBrowsers() const;
    // The one way traces are deleted, from a window or a stage: the question saying what goes
    // (not asked when nothing would go), then the deletion. `everyRow`
    // ticks every row first; a clear-only category takes every row anyway.
    TTraceClearing DeleteAfterAsking(bool everyRow, platform::ShellUi& shellUi, TLog& log);

    void ListCookies() { listCache(true); }
    void ListCache() { listCache(false); }
    void ListTypedUrls();
    void ListRecentDocs();
    void ListRunList();
    int32_t DeleteCookies() { return deleteCacheRows(); }
    int32_t DeleteCache() { return deleteCacheRows(); }
    int32_t DeleteTypedUrls() { return rewriteKey(platform::kTypedUrlsKey, false); }
    int32_t DeleteRunList() { return rewriteKey(platform::kRunMruKey, true); }
    int32_t ClearRecentDocs();

    // The traces list's sort codes (0 to 8) and their comparison.
    // The sort codes of a column of a category's list.
    static TSortColumn SortColumn(int category, int column);
    static int Compare(const TraceRow& a, const TraceRow& b, int sortCode);
    static void Sort(TTraceRows& rows, int sortCode);

private:
    std::vector<std::string> brandsOfRows(bool clearAll) const;
    void listCache(bool cookies);
    void
    listKey(std::string_view path,
            const std::function<void(const std::string&, const std::string&, std::vector<TraceRow>&)>& value);
    int32_t deleteCacheRows();
    int32_t rewriteKey(std::string_view path, bool runList);
    // Empties a key up to the first value that cannot be read; returns the values removed.
    static int emptyKey(platform::RegistryKey& key);
    void startProgress();
    void stepProgress();
    void endProgress();

    TTraceSources sources_;
};
