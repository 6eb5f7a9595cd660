/*
 * Lists and clears browsing history by handing the caller's row list to history_, which does the
 * work and keeps its own record of busy browsers. List and Delete both point history_.Rows at the
 * current list before calling it.
 */
#include "HistoryTraces.h"

#include <QtGlobal>

HistoryTraces::HistoryTraces(const TTraceSources& sources)
    : TraceSource(sources), history_(sources.historyModule) {}

const char* HistoryTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Browser History");
}

std::array<const char*, 3> HistoryTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "URL"), QT_TRANSLATE_NOOP("TTools", "Title"),
            QT_TRANSLATE_NOOP("TTools", "Last Visited")};
}

TSortColumn HistoryTraces::SortColumn(int column) const {
    return column == 0 ? kByName : column == 1 ? kBySecond : column == 2 ? kByVisit : TSortColumn{};
}

void HistoryTraces::List(TTraceRows& rows) {
    history_.Rows = &rows;
    history_.ListHistory();
}

int32_t HistoryTraces::Delete(TTraceRows& rows) {
    history_.Rows = &rows;
    // The choice can change between deletions through SetSkipUnreadable, so it is copied over
    // before each ClearAll.
    history_.SkipUnreadable = skipUnreadable_;
    return history_.ClearAll();
}

// Every browser's history goes, whichever rows are listed.
std::vector<std::string> HistoryTraces::Brands(const TTraceRows&, bool) const {
    return everyBrand();
}

std::vector<std::string> HistoryTraces::BusyBrowsers(const TTraceRows&) const {
    // ProfileHolds is not overridden here, so the inherited version would match no profile and
    // name no browser.
    return history_.BusyBrowsers;
}
