#include "TFormTraces.h"

#include <QtGlobal>

#include "TextFormat.h"
#include "platform/FormHistory.h"

const char* TFormTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Form History");
}

std::array<const char*, 3> TFormTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "Value"), QT_TRANSLATE_NOOP("TTools", "Field"),
            QT_TRANSLATE_NOOP("TTools", "Last Used")};
}

TSortColumn TFormTraces::SortColumn(int column) const {
    return column == 0 ? kByName : column == 1 ? kBySecond : column == 2 ? kByVisit : TSortColumn{};
}

void TFormTraces::List(TTraceRows& rows) {
    std::vector<TTraceRow> found;
    unreadable_.clear();
    for (const platform::BrowserProfile& p : profiles()) {
        std::vector<platform::FormEntry> entries;
        std::string reason;
        if (!platform::readFormHistory(p, entries, reason))
            unreadable_.push_back(p.name + "'s form history database: " + reason);
        for (const platform::FormEntry& e : entries)
            found.push_back({e.value,
                             {e.field, e.lastUsed > 0 ? DateText(e.lastUsed) : ""},
                             false,
                             platform::formHistoryDatabase(p),
                             e.lastUsed});
        found.back().profile = p.name;
    }
    rows.assign(std::move(found));
}

// A database changes all or nothing: every ticked entry of it goes in one transaction.
int32_t TFormTraces::Delete(TTraceRows& rows) {
    return deleteBySource(rows, [](const platform::BrowserProfile& p, const std::vector<TTraceRow>& group) {
        std::vector<platform::FormEntry> entries;
        entries.reserve(group.size());
        for (const TTraceRow& row : group)
            entries.push_back(
                {row.subItems.empty() ? std::string() : row.subItems[0], row.caption, row.time});
        return platform::deleteFormEntries(p, entries);
    });
}

bool TFormTraces::ProfileHolds(const platform::BrowserProfile& p, const TTraceRow& row) const {
    return row.source == platform::formHistoryDatabase(p);
}
