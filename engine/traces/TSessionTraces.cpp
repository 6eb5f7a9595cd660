#include "TSessionTraces.h"

#include <QtGlobal>

const char* TSessionTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Sessions");
}

std::array<const char*, 3> TSessionTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "Page"), QT_TRANSLATE_NOOP("TTools", "Title"),
            QT_TRANSLATE_NOOP("TTools", "File")};
}

TSortColumn TSessionTraces::SortColumn(int column) const {
    return column == 0 ? kByName : column == 1 ? kBySecond : TSortColumn{};
}

void TSessionTraces::List(TTraceRows& rows) {
    std::vector<TTraceRow> found;
    listed_.clear();
    unreadable_.clear();
    for (const platform::BrowserProfile& p : profiles()) {
        std::vector<std::string> unreadableFiles;
        for (platform::SessionEntry& entry : platform::readSessions(p, unreadableFiles)) {
            const std::string key = entry.file + "#" + entry.place;
            found.push_back(
                {entry.url, {entry.title, entry.file}, false, entry.file, entry.modified, key, p.name});
            listed_[key] = std::move(entry);
        }
        for (const std::string& file : unreadableFiles)
            unreadable_.push_back(p.name + "'s session file " + file);
    }
    rows.assign(std::move(found));
}

// A file changes all or nothing: every ticked tab of it goes in one rewrite.
int32_t TSessionTraces::Delete(TTraceRows& rows) {
    return deleteListed(rows, listed_, platform::deleteSessionEntries);
}

bool TSessionTraces::ProfileHolds(const platform::BrowserProfile& p, const TTraceRow& row) const {
    return row.source.starts_with(p.folder + "/");
}

// A Chromium tab whose file keeps tabs that were not ticked stays with them.
std::string TSessionTraces::WhyLeft(const TTraceRow& row) const {
    std::string why = TTraceSource::WhyLeft(row);
    const auto entry = listed_.find(row.key);
    if (why == "kept while its browser runs" || entry == listed_.end() || entry->second.tabsInFile == 0)
        return why;
    return "goes only with every tab of its session file";
}
