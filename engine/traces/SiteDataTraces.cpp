#include "SiteDataTraces.h"

const char* SiteDataTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Site Data");
}

std::array<const char*, 3> SiteDataTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "Site"), QT_TRANSLATE_NOOP("TTools", "File"),
            QT_TRANSLATE_NOOP("TTools", "Size")};
}

TSortColumn SiteDataTraces::SortColumn(int column) const {
    return column == 0 ? kByName : column == 1 ? kBySecond : column == 2 ? kBySize : TSortColumn{};
}

void SiteDataTraces::List(TTraceRows& rows) {
    std::vector<TraceRow> found;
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
int32_t SiteDataTraces::Delete(TTraceRows& rows) {
    return deleteListed(rows, listed_, platform::deleteSiteData);
}

bool SiteDataTraces::ProfileHolds(const platform::BrowserProfile& p, const TraceRow& row) const {
    return row.source.starts_with(p.folder + "/");
}
