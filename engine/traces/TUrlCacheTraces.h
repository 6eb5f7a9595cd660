/*
 * Declares one trace source that serves two categories: the kind given at construction picks the
 * wording, the entries List takes in and whether WhyLeft looks for a locked database.
 */
#pragma once
#include "TTraceSource.h"
#include <QtGlobal>

// The browsers' cache entries, or their cookies (one entry per host and profile), deleted one by one.
class TUrlCacheTraces : public TTraceSource {
public:
    enum class Kind { Cookies, Cache };
    TUrlCacheTraces(const TTraceSources& sources, Kind kind) : TTraceSource(sources), kind_(kind) {}

    const char* Name() const override;
    const char* Word() const override { return kind_ == Kind::Cookies ? "cookies" : "cache"; }
    const char* Noun() const override {
        return kind_ == Kind::Cookies ? QT_TRANSLATE_NOOP("TraceNouns", "cookies")
                                      : QT_TRANSLATE_NOOP("TraceNouns", "cache entries");
    }
    const char* NounForOne() const override {
        return kind_ == Kind::Cookies ? QT_TRANSLATE_NOOP("TraceNouns", "cookie")
                                      : QT_TRANSLATE_NOOP("TraceNouns", "cache entry");
    }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int column) const override;
    void List(TTraceRows& rows) override;
    // Works entry by entry instead of through deleteBySource, so one refused entry does not hold
    // back others in the same file.
    int32_t Delete(TTraceRows& rows) override;
    std::string WhyLeft(const TTraceRow& row) const override;
    std::vector<std::string> Unreadable() const override { return unreadable_; }

protected:
    bool ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const override;

private:
    Kind kind_;
    // Replaced by each List; Delete leaves it alone, so Unreadable answers for the latest listing.
    std::vector<std::string> unreadable_;
};
