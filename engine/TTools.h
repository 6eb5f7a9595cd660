#pragma once
// The trace categories in the order the lists show them, one TTraceSource each: listing the current
// one into the traces list and deleting at its source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TLog.h"
#include "TSortMode.h"
#include "TTraceRows.h"
#include "platform/Trash.h"
#include "traces/TTraceSource.h"

// Each category's place in the lists.
enum TTraceCategory {
    tcHistory = 0,
    tcCookies = 1,
    tcCache = 2,
    tcTypedUrls = 3,
    tcRecentDocs = 4,
    tcRunList = 5,
    tcSessions = 6,
    tcForms = 7,
    tcSiteData = 8
};

// What asking for a deletion of traces came to.
struct TTraceClearing {
    bool declined = false;
    int32_t deleted = 0;
    int32_t left = 0;              // rows still listed after the deletion
    std::string line;              // "Deleted Browser Cookies: 2 in total 2." (as logged)
    std::vector<std::string> busy; // the browsers that kept their traces because they run
    // Each database that could not be read (and so kept its traces): "Firefox x's history
    // database: file is not a database".
    std::vector<std::string> unreadable;
    std::string unusable; // why the category could not be cleared at all (its plug-in is missing)
};

class TTools {
public:
    explicit TTools(TTraceSources sources = TTraceSources::Platform());
    TTools(const TTools&) = delete; // the categories point at this object's sources
    TTools& operator=(const TTools&) = delete;

    TTraceRows* Rows = nullptr;
    int32_t Category = -1;
    TTraceProgress* TraceProgressBar = nullptr;
    // The user's word that a deletion goes on without the databases that cannot be read.
    bool SkipUnreadable = false;

    // Every category, in the order of TTraceCategory.
    const std::vector<std::unique_ptr<TTraceSource>>& Sources() const { return categories_; }
    TTraceSource& Source(int category) const { return *categories_[size_t(category)]; }
    // The category a command line word names ("cookies"), or -1.
    int CategoryOfWord(const std::string& word) const;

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
    // Why a row a deletion left is still there ("kept while its browser runs").
    std::string WhyLeft(const TTraceRow& row) const;
    // After a listing or a deletion: the databases of the category that could not be read.
    std::vector<std::string> Unreadable() const;
    // The one way traces are deleted, from a window or a stage: the question saying what goes
    // (not asked when nothing would go), then the deletion. `everyRow`
    // ticks every row first; a clear-only category takes every row anyway.
    TTraceClearing DeleteAfterAsking(bool everyRow, platform::ShellUi& shellUi, TLog& log);

    // The traces list's sort codes (0 to 8) and their comparison.
    static int Compare(const TTraceRow& a, const TTraceRow& b, int sortCode);
    static void Sort(TTraceRows& rows, int sortCode);

private:
    bool hasCategory() const { return Category >= 0 && size_t(Category) < categories_.size(); }

    TTraceSources sources_; // the categories refer to it: neither copied nor moved
    std::vector<std::unique_ptr<TTraceSource>> categories_;
};
