#pragma once
#include <QtGlobal>
#include <map>

#include "TTraceSource.h"
#include "platform/BrowserSessions.h"

// The browsers' saved sessions: a tab per row (Firefox: open, recently closed, or of a recently
// closed window). A Chromium session file goes only with all its tabs.
class TSessionTraces : public TTraceSource {
public:
    explicit TSessionTraces(const TTraceSources& sources) : TTraceSource(sources) {}

    const char* Name() const override;
    const char* Word() const override { return "sessions"; }
    const char* Noun() const override { return QT_TRANSLATE_NOOP("TraceNouns", "saved tabs"); }
    const char* NounForOne() const override { return QT_TRANSLATE_NOOP("TraceNouns", "saved tab"); }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int column) const override;
    void List(TTraceRows& rows) override;
    int32_t Delete(TTraceRows& rows) override;
    std::vector<std::string> Unreadable() const override { return unreadable_; }
    std::string WhyLeft(const TTraceRow& row) const override;

protected:
    bool ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const override;

private:
    std::map<std::string, platform::SessionEntry> listed_; // by row key
    std::vector<std::string> unreadable_;
};
