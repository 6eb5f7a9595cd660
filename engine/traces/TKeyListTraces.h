#pragma once
#include "TTraceSource.h"
#include "platform/Registry.h"
#include <QtGlobal>

// A list kept as a key's values, typed addresses or run history: rewritten without the ticked rows.
class TKeyListTraces : public TTraceSource {
public:
    enum class Kind { TypedUrls, RunHistory };
    TKeyListTraces(const TTraceSources& sources, Kind kind) : TTraceSource(sources), kind_(kind) {}

    const char* Name() const override;
    const char* Word() const override { return kind_ == Kind::TypedUrls ? "typed" : "run"; }
    // Typed addresses are listed once per profile that typed them, where the system keeps them per
    // profile; run commands are the desktop's.
    bool NamesProfiles() const override {
        return kind_ == Kind::TypedUrls && platform::typedUrlsNameTheirProfiles();
    }
    const char* Noun() const override {
        return kind_ == Kind::TypedUrls ? QT_TRANSLATE_NOOP("TraceNouns", "typed addresses")
                                        : QT_TRANSLATE_NOOP("TraceNouns", "run history entries");
    }
    const char* NounForOne() const override {
        return kind_ == Kind::TypedUrls ? QT_TRANSLATE_NOOP("TraceNouns", "typed address")
                                        : QT_TRANSLATE_NOOP("TraceNouns", "run history entry");
    }
    std::array<const char*, 3> ColumnCaptions() const override;
    TSortColumn SortColumn(int column) const override { return column == 0 ? kByName : TSortColumn{}; }
    void List(TTraceRows& rows) override;
    int32_t Delete(TTraceRows& rows) override;
    std::vector<std::string> Brands(const TTraceRows& rows, bool clearAll) const override;
    std::vector<std::string> Unreadable() const override { return unreadable_; }

protected:
    bool ProfileHolds(const platform::BrowserProfile& profile, const TTraceRow& row) const override;

private:
    bool runList() const { return kind_ == Kind::RunHistory; }
    std::string_view keyPath() const;

    int32_t rewriteKey(TTraceRows& rows);
    int32_t recountAfterRewrite(const std::vector<TTraceRow>& asked, TTraceRows& rows);

    Kind kind_;
    std::vector<std::string> unreadable_; // the history databases, or the run histories' files
};
