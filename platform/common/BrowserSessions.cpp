#include "platform/BrowserSessions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "platform/Files.h"
#include "platform/MozLz4.h"

namespace platform {
namespace {

// Session files are a few megabytes; a larger file is no session file.
constexpr int64_t kMaxSessionFile = int64_t{256} * 1024 * 1024;

// The size is tested before the read, so an oversized file is never loaded. The caller keeps info
// to stamp its entries or to compare them later.
bool readSmallFile(const std::string& path, std::string& bytes, FileInfo& info) {
    return queryFileInfo(path, info) && info.kind == EntryKind::File && info.size <= kMaxSessionFile &&
           readWholeFile(path, bytes);
}

// Sorted so that the result does not depend on directory order. A folder that cannot be opened
// gives an empty list, just like one without matches.
std::vector<std::string> filesIn(const std::string& folder, bool (*wanted)(std::string_view name)) {
    std::vector<std::string> files;
    DirectoryReader reader;
    if (!reader.open(nullptr, folder))
        return files;
    for (const auto& entry : reader.entries())
        if (entry.kind == EntryKind::File && wanted(entry.name))
            files.push_back(folder + "/" + std::string(entry.name));
    std::sort(files.begin(), files.end());
    return files;
}

// Firefox ------------------------------------------------------------------------------------

bool isFirefoxBackup(std::string_view name) {
    // The first test takes recovery.jsonlz4 and recovery.baklz4, the second a name that goes on
    // after the extension, such as upgrade.jsonlz4-1.
    return name.ends_with("lz4") || name.find(".jsonlz4-") != std::string_view::npos;
}

std::vector<std::string> firefoxSessionFiles(const BrowserProfile& p) {
    std::vector<std::string> files;
    if (fileExists(p.folder + "/sessionstore.jsonlz4"))
        files.push_back(p.folder + "/sessionstore.jsonlz4");
    for (const std::string& backup : filesIn(p.folder + "/sessionstore-backups", isFirefoxBackup))
        files.push_back(backup);
    return files;
}

// The arrays of tabs a session keeps, each with its place in the document.
struct TabList {
    // A tab's own place adds its index: "windows/0/tabs/2" is the third tab of the first window.
    std::string place; // "windows/0/tabs"
    QJsonArray tabs;
    bool closed = false; // closed tabs hold their tab in "state"
};

// Missing keys turn into empty arrays, so a partial session gives fewer tabs and no error. The
// places built here must stay spelled as removeTabs spells them, or no deletion finds its list.
std::vector<TabList> tabLists(const QJsonObject& session) {
    std::vector<TabList> lists;
    for (const char* windows : {"windows", "_closedWindows"}) {
        const QJsonArray array = session.value(windows).toArray();
        for (qsizetype w = 0; w < array.size(); ++w) {
            const QJsonObject window = array[w].toObject();
            const std::string base = std::string(windows) + "/" + std::to_string(w);
            lists.push_back({base + "/tabs", window.value("tabs").toArray(), false});
            lists.push_back({base + "/_closedTabs", window.value("_closedTabs").toArray(), true});
        }
    }
    return lists;
}

// The page a tab shows: its entry at "index" (counted from 1), else its last.
void currentPage(const QJsonObject& tab, std::string& url, std::string& title) {
    const QJsonArray entries = tab.value("entries").toArray();
    if (entries.isEmpty())
        return;
    // With three entries, index 2 gives position 1 and a missing index gives position 2, the last.
    // Clamping keeps an index of 0 or 9 inside the array.
    qsizetype index = qsizetype(tab.value("index").toDouble(double(entries.size()))) - 1;
    index = std::clamp<qsizetype>(index, 0, entries.size() - 1);
    const QJsonObject entry = entries[index].toObject();
    url = entry.value("url").toString().toStdString();
    title = entry.value("title").toString().toStdString();
}

// Failure to read, to decompress or to parse, and a root that is no object, all give the same
// empty result.
std::optional<QJsonObject> readFirefoxSession(const std::string& path, FileInfo& info) {
    std::string bytes;
    if (!readSmallFile(path, bytes, info))
        return std::nullopt;
    const std::optional<std::string> json = decodeMozLz4(bytes);
    if (!json)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

void listFirefoxSession(const std::string& path, std::vector<SessionEntry>& out,
                        std::vector<std::string>& unreadable) {
    FileInfo info;
    const std::optional<QJsonObject> session = readFirefoxSession(path, info);
    if (!session) {
        unreadable.push_back(path);
        return;
    }
    for (const TabList& list : tabLists(*session))
        for (qsizetype t = 0; t < list.tabs.size(); ++t) {
            const QJsonObject item = list.tabs[t].toObject();
            // Size, time and inode are stored with the place because a place is a mere position,
            // valid only while the file stays as it was read.
            SessionEntry entry{
                {}, {}, path, list.place + "/" + std::to_string(t), info.size, info.lastWrite, info.inode};
            currentPage(list.closed ? item.value("state").toObject() : item, entry.url, entry.title);
            out.push_back(std::move(entry));
        }
}

bool sameFile(const FileInfo& info, const SessionEntry& entry) {
    return info.size == entry.size && info.lastWrite == entry.modified && info.inode == entry.inode;
}

// The session without the listed tabs: each list loses them from its end first, so the places of
// the others stay right; a window left with no open tab keeps it selectable.
bool removeTabs(QJsonObject& session, const std::vector<SessionEntry>& entries) {
    // Groups indexes by list: "windows/0/tabs/3" adds 3 under "windows/0/tabs". The set sorts them
    // and drops duplicates, so no index is removed twice.
    std::map<std::string, std::set<qsizetype>> byList;
    for (const SessionEntry& entry : entries) {
        const size_t slash = entry.place.rfind('/');
        if (slash == std::string::npos)
            return false;
        byList[entry.place.substr(0, slash)].insert(std::atoll(entry.place.c_str() + slash + 1));
    }
    for (const char* windowsKey : {"windows", "_closedWindows"}) {
        QJsonArray windows = session.value(windowsKey).toArray();
        for (qsizetype w = 0; w < windows.size(); ++w) {
            QJsonObject window = windows[w].toObject();
            for (const char* listKey : {"tabs", "_closedTabs"}) {
                const std::string place = std::string(windowsKey) + "/" + std::to_string(w) + "/" + listKey;
                const auto found = byList.find(place);
                if (found == byList.end())
                    continue;
                QJsonArray tabs = window.value(listKey).toArray();
                // From the highest index down: to remove 1 and 3, taking 3 first leaves 1 where it
                // was, while the other order would move the tab at 3 to 2.
                for (auto index = found->second.rbegin(); index != found->second.rend(); ++index) {
                    // Leaves the session half changed, which does no harm to the file because the
                    // caller then writes nothing.
                    if (*index < 0 || *index >= tabs.size())
                        return false;
                    tabs.removeAt(*index);
                }
                // Qt's JSON containers are values, so each changed copy must be put back into its
                // parent: tabs into the window, the window into the array, the array into the
                // session.
                window.insert(listKey, tabs);
                // Erasing a handled list lets the final test detect places that matched no window.
                byList.erase(found);
            }
            const qsizetype open = window.value("tabs").toArray().size();
            // "selected" counts from 1: with three tabs left, 5 becomes 3, and with none left it
            // becomes 1. This runs for every window, changed or not.
            window.insert("selected", std::clamp<qsizetype>(qsizetype(window.value("selected").toDouble(1)),
                                                            1, std::max<qsizetype>(open, 1)));
            windows[w] = window;
        }
        session.insert(windowsKey, windows);
    }
    return byList.empty();
}

bool deleteFirefoxTabs(const std::string& path, const std::vector<SessionEntry>& entries) {
    FileInfo info;
    std::optional<QJsonObject> session = readFirefoxSession(path, info);
    if (!session || !sameFile(info, entries.front()) || !removeTabs(*session, entries))
        return false;
    const QByteArray json = QJsonDocument(*session).toJson(QJsonDocument::Compact);
    return replaceFileAtomically(path, encodeMozLz4(std::string_view(json.constData(), size_t(json.size()))))
        .ok();
}

// Chromium -----------------------------------------------------------------------------------

bool isChromiumSessionFile(std::string_view name) {
    return name.starts_with("Session_") || name.starts_with("Tabs_");
}

// SNSS: "SNSS", a 32-bit version, then commands: a 16-bit size, an id byte and size - 1 bytes. A
// tab's navigation (id 6 in Session_ files, 1 in Tabs_ files) is a pickle: its size, the tab's id,
// the entry's index, the URL as a 32-bit length and bytes padded to 4, then the title as a 32-bit
// count of UTF-16 units and those units, padded to 4. The tab's selected entry (id 7) is its id
// and the entry's index.
struct SnssTab {
    int32_t id = 0;
    std::map<int32_t, std::pair<std::string, std::string>> pages; // index -> URL and title
    std::optional<int32_t> selected;
    std::pair<std::string, std::string> lastWritten;
};

// Little-endian, built from the highest byte down: bytes 10 02 00 00 in hex give 528. The caller
// must make sure that four bytes exist at this offset.
int32_t int32At(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return int32_t(value);
}

// The title after the URL, when the pickle holds one whole.
std::string titleAfter(std::string_view payload, size_t at) {
    if (payload.size() < 4 || at > payload.size() - 4)
        return {};
    const int32_t units = int32At(payload, at);
    if (units <= 0 || size_t(units) > (payload.size() - at - 4) / 2)
        return {};
    std::u16string title(size_t(units), u'\0'); // copied out: the pickle keeps no alignment
    std::memcpy(title.data(), payload.data() + at + 4, size_t(units) * 2);
    return QString::fromStdU16String(title).toStdString();
}

class SnssTabs {
public:
    void navigation(std::string_view payload) {
        const int32_t length = int32At(payload, 12);
        if (length < 0 || size_t(length) > payload.size() - 16)
            return;
        const std::string url(payload.substr(16, size_t(length)));
        const std::string title = titleAfter(payload, 16 + (size_t(length) + 3) / 4 * 4);
        SnssTab& tab = of(int32At(payload, 4));
        tab.pages[int32At(payload, 8)] = {url, title};
        tab.lastWritten = {url, title};
    }
    void selected(std::string_view payload) { of(int32At(payload, 0)).selected = int32At(payload, 4); }
    // Tabs that hold a page, in the order the file first names them.
    std::vector<SnssTab> withPages() const {
        std::vector<SnssTab> out;
        for (const SnssTab& tab : tabs_)
            if (!tab.pages.empty())
                out.push_back(tab);
        return out;
    }

private:
    SnssTab& of(int32_t id) {
        for (SnssTab& tab : tabs_)
            if (tab.id == id)
                return tab;
        tabs_.push_back({});
        tabs_.back().id = id;
        return tabs_.back();
    }
    std::vector<SnssTab> tabs_;
};

std::optional<std::vector<SnssTab>> readSnss(std::string_view bytes, bool tabsFile) {
    if (bytes.size() < 8 || bytes.substr(0, 4) != "SNSS")
        return std::nullopt;
    const unsigned char navigation = tabsFile ? 1 : 6;
    constexpr unsigned char kSelectedNavigation = 7;
    SnssTabs tabs;
    size_t at = 8;
    while (bytes.size() - at >= 3) {
        const size_t size =
            static_cast<unsigned char>(bytes[at]) | size_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
        if (size == 0 || size > bytes.size() - at - 2)
            break; // a command cut short by a crash ends the file
        const std::string_view payload = bytes.substr(at + 3, size - 1);
        const unsigned char id = static_cast<unsigned char>(bytes[at + 2]);
        if (id == navigation && payload.size() >= 16)
            tabs.navigation(payload);
        else if (id == kSelectedNavigation && !tabsFile && payload.size() >= 8)
            tabs.selected(payload);
        at += 2 + size;
    }
    return tabs.withPages();
}

// The page the tab shows: its selected entry where the file says which, else the last written.
std::pair<std::string, std::string> currentPage(const SnssTab& tab) {
    if (tab.selected) {
        const auto page = tab.pages.find(*tab.selected);
        if (page != tab.pages.end())
            return page->second;
    }
    return tab.lastWritten;
}

void listChromiumSession(const std::string& path, std::vector<SessionEntry>& out,
                         std::vector<std::string>& unreadable) {
    std::string bytes;
    FileInfo info;
    const bool tabsFile = path.substr(path.rfind('/') + 1).starts_with("Tabs_");
    const std::optional<std::vector<SnssTab>> tabs =
        readSmallFile(path, bytes, info) ? readSnss(bytes, tabsFile) : std::nullopt;
    if (!tabs) {
        unreadable.push_back(path);
        return;
    }
    for (const SnssTab& tab : *tabs) {
        auto [url, title] = currentPage(tab);
        out.push_back({std::move(url), std::move(title), path, "tab " + std::to_string(tab.id), info.size,
                       info.lastWrite, info.inode, int(tabs->size())});
    }
}

// Chromium's file goes whole or not at all: every one of its tabs, each once.
bool goesWhole(const std::vector<SessionEntry>& entries) {
    std::set<std::string> places;
    for (const SessionEntry& entry : entries)
        places.insert(entry.place);
    return places.size() == entries.size() && int(entries.size()) == entries.front().tabsInFile;
}

// Removes the whole file, and only while its stamp still matches the entry.
bool deleteChromiumFile(const SessionEntry& entry) {
    FileInfo info;
    return queryFileInfo(entry.file, info) && sameFile(info, entry) && removeFile(entry.file);
}

} // namespace

// A file that cannot be read is added to unreadable and the others are still listed, so a result
// can be partial.
std::vector<SessionEntry> readSessions(const BrowserProfile& p, std::vector<std::string>& unreadable) {
    std::vector<SessionEntry> out;
    if (p.kind == BrowserProfile::Kind::Firefox) {
        for (const std::string& file : firefoxSessionFiles(p))
            listFirefoxSession(file, out, unreadable);
    } else {
        for (const std::string& file : filesIn(p.folder + "/Sessions", isChromiumSessionFile))
            listChromiumSession(file, out, unreadable);
    }
    return out;
}

bool deleteSessionEntries(const BrowserProfile& p, const std::vector<SessionEntry>& entries) {
    if (entries.empty() || isProfileRunning(p))
        return false; // a running browser's files are never changed
    const std::string& file = entries.front().file;
    if (std::any_of(entries.begin(), entries.end(), [&](const SessionEntry& e) { return e.file != file; }))
        return false;
    if (p.kind == BrowserProfile::Kind::Chromium)
        return goesWhole(entries) && deleteChromiumFile(entries.front());
    return deleteFirefoxTabs(file, entries);
}

} // namespace platform
