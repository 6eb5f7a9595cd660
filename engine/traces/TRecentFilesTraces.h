#pragma once
#include "TTraceSource.h"
#include <QtGlobal>

// The desktop's recently used files: cleared whole.
class TRecentFilesTraces : public TTraceSource {
public:
    explicit TRecentFilesTraces(const TTraceSources& sources) : TTraceSource(sources) {}

    const char* Name() const override;
    const char* Word() const override { return "recent"; }
    bool NamesProfiles() const override { return false; }
    // The entries go from the list; the documents they name stay, and the question says so.
    const char* Noun() const override { return QT_TRANSLATE_NOOP("TraceNouns", "recent-files entries"); }
    const char* NounForOne() const override { return QT_TRANSLATE_NOOP("TraceNouns", "recent-files entry"); }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int) const override { return {}; }
    bool IsClearOnly() const override { return true; }
    void List(TTraceRows& rows) override;
    int32_t Delete(TTraceRows& rows) override;
    std::vector<std::string> Unreadable() const override { return unreadable_; }

private:
    std::vector<std::string> unreadable_; // the desktop's list, when it cannot be read
};
