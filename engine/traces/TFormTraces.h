#pragma once
#include "TTraceSource.h"
#include <QtGlobal>

// What the browsers remember typed into web forms: one row per field and value.
class TFormTraces : public TTraceSource {
public:
    explicit TFormTraces(const TTraceSources& sources) : TTraceSource(sources) {}

    const char* Name() const override;
    const char* Word() const override { return "forms"; }
    const char* Noun() const override { return QT_TRANSLATE_NOOP("TraceNouns", "form entries"); }
    const char* NounForOne() const override { return QT_TRANSLATE_NOOP("TraceNouns", "form entry"); }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int column) const override;
    void List(TTraceRows& rows) override;
    int32_t Delete(TTraceRows& rows) override;
    std::vector<std::string> Unreadable() const override { return unreadable_; }

protected:
    bool ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const override;

private:
    std::vector<std::string> unreadable_;
};
