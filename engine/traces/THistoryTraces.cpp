#include "THistoryTraces.h"

#include <QtGlobal>

THistoryTraces::THistoryTraces(const TTraceSources& sources)
    : TTraceSource(sources), history_(sources.historyModule) {}

const char* THistoryTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Browser History");
}

std::array<const char*, 3> THistoryTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "URL"), QT_TRANSLATE_NOOP("TTools", "Title"),
            QT_TRANSLATE_NOOP("TTools", "Last Visited")};
}

TSortColumn THistoryTraces::SortColumn(int column) const {
    return column == 0 ? kByName : column == 1 ? kBySecond : column == 2 ? kByVisit : TSortColumn{};
}

void THistoryTraces::List(TTraceRows& rows) {
    history_.Rows = &rows;
    history_.ListHistory();
}

int32_t THistoryTraces::Delete(TTraceRows& rows) {
    history_.Rows = &rows;
    history_.SkipUnreadable = skipUnreadable_;
    return history_.ClearAll();
}

// Every browser's history goes, whichever rows are listed.
std::vector<std::string> THistoryTraces::Brands(const TTraceRows&, bool) const {
    return everyBrand();
}

std::vector<std::string> THistoryTraces::BusyBrowsers(const TTraceRows&) const {
    return history_.BusyBrowsers;
}
