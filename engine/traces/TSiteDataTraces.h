#pragma once
#include <QtGlobal>
#include <map>

#include "TTraceSource.h"
#include "platform/SiteData.h"

// What web pages stored in a profile beside cookies (local and session storage, IndexedDB): a row
// per origin where the browser keeps origins apart, else a row for its store of every site.
class TSiteDataTraces : public TTraceSource {
public:
    explicit TSiteDataTraces(const TTraceSources& sources) : TTraceSource(sources) {}

    const char* Name() const override;
    const char* Word() const override { return "site-data"; }
    const char* Noun() const override { return QT_TRANSLATE_NOOP("TraceNouns", "site data entries"); }
    const char* NounForOne() const override { return QT_TRANSLATE_NOOP("TraceNouns", "site data entry"); }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int column) const override;
    void List(TTraceRows& rows) override;
    int32_t Delete(TTraceRows& rows) override;
    std::vector<std::string> Unreadable() const override { return unreadable_; }

protected:
    bool ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const override;

private:
    std::map<std::string, platform::SiteDataEntry> listed_; // by row key
    std::vector<std::string> unreadable_;
};
