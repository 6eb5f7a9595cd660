#pragma once
#include "TTraceSource.h"
#include <QtGlobal>

// The browsers' history, through the history plug-in: cleared whole.
class THistoryTraces : public TTraceSource {
public:
    explicit THistoryTraces(const TTraceSources& sources);

    const char* Name() const override;
    const char* Word() const override { return "history"; }
    const char* Noun() const override { return QT_TRANSLATE_NOOP("TraceNouns", "history entries"); }
    const char* NounForOne() const override { return QT_TRANSLATE_NOOP("TraceNouns", "history entry"); }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int column) const override;
    bool IsClearOnly() const override { return true; }
    void List(TTraceRows& rows) override;
    int32_t Delete(TTraceRows& rows) override;
    std::vector<std::string> Brands(const TTraceRows& rows, bool clearAll) const override;
    std::vector<std::string> BusyBrowsers(const TTraceRows& rows) const override;
    std::vector<std::string> Unreadable() const override { return history_.Unreadable; }
    std::string Unusable() const override { return history_.PlugInProblem; }

private:
    TURLHistory history_;
};
