#pragma once
// One category of traces: how it is listed, how it is deleted at its source, and what the lists and
// questions say of it. The traces window, the cleaning run and the command line go through these.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TSortMode.h"
#include "TTraceRows.h"
#include "TURLHistory.h"
#include "platform/Browsers.h"
#include "platform/Registry.h"
#include "platform/UrlCache.h"

// The URL cache as the trace logic uses it; tests give an in-memory one.
class TUrlCacheAccess {
public:
    virtual ~TUrlCacheAccess() = default;
    virtual bool FindFirst(const std::string& pattern, platform::UrlCacheEntryInfo& entry) = 0;
    virtual bool FindNext(platform::UrlCacheEntryInfo& entry) = 0;
    virtual void FindClose() = 0;
    // After a listing: each database that could not be read, and why.
    virtual std::vector<std::string> Unreadable() const { return {}; }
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

// Where the traces live; tests give their own keys, cache and profiles.
struct TTraceSources {
    std::function<std::unique_ptr<platform::RegistryKey>(std::string_view path)> openKey;
    std::function<std::unique_ptr<TUrlCacheAccess>()> urlCache;
    std::function<std::vector<platform::BrowserProfile>()> browserProfiles;
    std::string historyModule = TURLHistory::DefaultModuleFile();
    static TTraceSources Platform();
};

class TTraceSource {
public:
    explicit TTraceSource(const TTraceSources& sources) : sources_(sources) {}
    virtual ~TTraceSource() = default;
    TTraceSource(const TTraceSource&) = delete;
    TTraceSource& operator=(const TTraceSource&) = delete;

    // The category's name in lists ("Browser Cookies"; translated by the windows, context "TTools").
    virtual const char* Name() const = 0;
    // The command line's word for it ("cookies").
    virtual const char* Word() const = 0;
    // What a deletion counts ("cookies" in "Delete 12 cookies from Firefox?"), and one of them
    // ("Delete 1 cookie?").
    virtual const char* Noun() const = 0;
    virtual const char* NounForOne() const = 0;
    virtual std::array<const char*, 3> ColumnCaptions() const = 0;
    // The sort codes of a column of the list (see TTools::Compare).
    virtual TSortColumn SortColumn(int column) const = 0;
    // Whether the category is only cleared whole: its rows cannot go one by one.
    virtual bool IsClearOnly() const { return false; }
    // Whether its rows name the browser profile they belong to (TTraceRow::profile).
    virtual bool NamesProfiles() const { return true; }

    virtual void List(TTraceRows& rows) = 0;
    // Deletes the ticked rows at their source (every row, for a clear-only category) and takes them
    // off the list; returns the count deleted.
    virtual int32_t Delete(TTraceRows& rows) = 0;
    // The browsers the rows to delete come from, by brand ("Firefox").
    virtual std::vector<std::string> Brands(const TTraceRows& rows, bool clearAll) const;
    // After a deletion that left rows: the running browser profiles that hold them.
    virtual std::vector<std::string> BusyBrowsers(const TTraceRows& rows) const;
    // Why a row a deletion left is still there: "kept while its browser runs", else "could not be
    // changed".
    virtual std::string WhyLeft(const TTraceRow& row) const;

    // After a listing or a deletion: each database of the category that could not be read, and
    // why ("Firefox x's history database: file is not a database").
    virtual std::vector<std::string> Unreadable() const { return {}; }
    // After a deletion: why the category could not be deleted at all ("the history plug-in was not
    // found: ..."), or nothing.
    virtual std::string Unusable() const { return {}; }
    // The user's word that a deletion goes on without the databases that cannot be read.
    void SetSkipUnreadable(bool skip) { skipUnreadable_ = skip; }

    void SetProgress(TTraceProgress* progress) { progress_ = progress; }

protected:
    // Names ascending first; the size first with the largest, the visit first with the oldest.
    static constexpr TSortColumn kByName{1, 2}, kBySecond{3, 4}, kBySize{6, 5}, kByVisit{7, 8};

    // Whether a row of the list comes from the profile (cookie and cache rows name their file).
    virtual bool ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const;
    std::vector<platform::BrowserProfile> profiles() const;
    // The brand of every profile there is, once each.
    std::vector<std::string> everyBrand() const;
    // The rows of a key's values: `value` turns a value's name and data into rows. Returns the
    // sources the key could not read.
    std::vector<std::string>
    listKey(std::string_view path,
            const std::function<void(const std::string& name, const std::string& data,
                                     std::vector<TTraceRow>& rows)>& value,
            TTraceRows& rows) const;
    // Empties a key up to the first value that cannot be read; returns the values removed that
    // `isRow` takes for a listed row (all of them without it): an index value is no row.
    static int emptyKey(platform::RegistryKey& key,
                        const std::function<bool(const std::string& name)>& isRow = {});
    // Deletes the checked rows source by source (a file or a database: all its checked rows in one
    // call, which changes all or nothing); the rows of a source that `remove` refuses stay.
    // Returns the count deleted.
    int32_t deleteBySource(TTraceRows& rows,
                           const std::function<bool(const platform::BrowserProfile& profile,
                                                    const std::vector<TTraceRow>& group)>& remove);
    // The same for a category that keeps each listed entry by its row's key: `remove` gets the
    // group's entries as they were listed; a group with a row no longer listed stays.
    template <typename Entry, typename Remove>
    int32_t deleteListed(TTraceRows& rows, const std::map<std::string, Entry>& listed, Remove remove) {
        return deleteBySource(rows,
                              [&](const platform::BrowserProfile& p, const std::vector<TTraceRow>& group) {
                                  std::vector<Entry> entries;
                                  for (const TTraceRow& row : group) {
                                      const auto entry = listed.find(row.key);
                                      if (entry == listed.end())
                                          return false;
                                      entries.push_back(entry->second);
                                  }
                                  return remove(p, entries);
                              });
    }
    void startProgress(const TTraceRows& rows);
    void stepProgress();
    void endProgress();

    const TTraceSources& sources_;
    bool skipUnreadable_ = false;

private:
    TTraceProgress* progress_ = nullptr;
};
