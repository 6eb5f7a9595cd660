#include "TSiteDataTraces.h"

const char* TSiteDataTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Site Data");
}

std::array<const char*, 3> TSiteDataTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "Site"), QT_TRANSLATE_NOOP("TTools", "File"),
            QT_TRANSLATE_NOOP("TTools", "Size")};
}

TSortColumn TSiteDataTraces::SortColumn(int column) const {
    return column == 0 ? kByName : column == 1 ? kBySecond : column == 2 ? kBySize : TSortColumn{};
}

void TSiteDataTraces::List(TTraceRows& rows) {
    std::vector<TTraceRow> found;
    listed_.clear();
    unreadable_.clear();
    for (const platform::BrowserProfile& p : profiles())
        for (platform::SiteDataEntry& entry : platform::readSiteData(p, unreadable_)) {
            const std::string key = entry.place + "#" + entry.origin;
            found.push_back({entry.origin,
                             {entry.place, std::to_string(entry.size)},
                             false,
                             entry.place,
                             0,
                             key,
                             p.name});
            listed_[key] = std::move(entry);
        }
    rows.assign(std::move(found));
}

// A place changes all or nothing: a folder goes whole, a database's ticked origins in one
// transaction.
int32_t TSiteDataTraces::Delete(TTraceRows& rows) {
    return deleteListed(rows, listed_, platform::deleteSiteData);
}

bool TSiteDataTraces::ProfileHolds(const platform::BrowserProfile& p, const TTraceRow& row) const {
    return row.source.starts_with(p.folder + "/");
}
