// RecentDocs: one value per document of recently-used.xbel and per KDE RecentDocuments entry the
// file does not hold, its data the display name as zero-terminated UTF-16, and an "MRUListEx" value.
// At the close the documents that are no longer values leave the file, and KDE's entries for them
// go too.
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <unistd.h>

#include "DesktopEntry.h"
#include "RecentDocuments.h"
#include "RegistryKeys.h"
#include "platform/Files.h"
#include "platform/RegistryValues.h"
#include "platform/Text.h"

namespace platform {
namespace {

std::string indexList(const std::vector<RecentDocument>& docs) {
    std::vector<uint32_t> order(docs.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return docs[a].modified > docs[b].modified; });
    std::string data;
    order.push_back(0xFFFFFFFFu);
    for (uint32_t i : order)
        for (int b = 0; b < 4; ++b)
            data += char((i >> (8 * b)) & 0xFF);
    return data;
}

// KConfig's expansion of a "[$e]" value: $NAME and ${NAME} from the environment ($HOME above all),
// "$$" a plain "$". Commands in $(...) are never run: such a value is left as written.
std::string expandKConfig(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '$' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        if (value[i + 1] == '$') {
            out += '$';
            ++i;
            continue;
        }
        const bool braced = value[i + 1] == '{';
        size_t start = i + (braced ? 2 : 1), end = start;
        while (end < value.size() &&
               (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_'))
            ++end;
        if (end == start || (braced && (end >= value.size() || value[end] != '}'))) {
            out += value[i];
            continue;
        }
        const char* expanded =
            std::getenv(value.substr(start, end - start).c_str()); // NOLINT(concurrency-mt-unsafe): read only
        out += expanded ? expanded : "";
        i = braced ? end : end - 1;
    }
    return out;
}

// The URL a KDE recent-documents entry names: "URL=" as written ("$" doubled), or "URL[$e]=" as KIO
// writes it, with the environment expanded.
std::optional<std::string> kdeEntryUrl(const std::string& text) {
    const std::optional<DesktopEntry::Value> value = DesktopEntry::parse(text).find("URL");
    if (!value)
        return std::nullopt;
    if (value->expand)
        return expandKConfig(value->text);
    std::string url = value->text;
    for (size_t dollar = url.find("$$"); dollar != std::string::npos; dollar = url.find("$$", dollar + 1))
        url.erase(dollar, 1);
    return url;
}

std::string canonicalUrl(const std::string& url) {
    return QUrl(QString::fromStdString(url)).toString(QUrl::FullyEncoded).toStdString();
}

// KDE keeps one .desktop file per document, its URL naming it.
struct KdeEntry {
    std::string fileName;
    std::string url;
    std::string name;     // the entry's Name, else its file name less ".desktop"
    std::string modified; // ISO 8601, UTC, as the xbel file writes it
    uint64_t device = 0, inode = 0;
};

std::string isoTime(int64_t unixSeconds) {
    return QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC).toString(Qt::ISODate).toStdString();
}

std::vector<KdeEntry> readKdeEntries(DirectoryReader& reader) {
    std::vector<KdeEntry> entries;
    const std::string folder = kdeRecentDocumentsFolder();
    if (!reader.open(nullptr, folder))
        return entries;
    for (const auto& entry : reader.entries()) {
        const std::string fileName(entry.name);
        std::string text;
        FileInfo info;
        if (entry.kind != EntryKind::File || !fileName.ends_with(".desktop") ||
            !reader.query(entry.name, info) || !readWholeFile(folder + "/" + fileName, text))
            continue;
        const std::optional<std::string> url = kdeEntryUrl(text);
        if (!url)
            continue;
        const std::optional<DesktopEntry::Value> name = DesktopEntry::parse(text).find("Name");
        entries.push_back({fileName, *url,
                           name && !name->text.empty() ? name->text : fileName.substr(0, fileName.size() - 8),
                           isoTime(info.lastWrite), info.device, info.inode});
    }
    return entries;
}

// Whether the entry names one of the documents (by their URLs as written or in canonical form).
bool namesOneOf(const KdeEntry& entry, const std::set<std::string>& hrefs,
                const std::set<std::string>& canonicalHrefs) {
    return hrefs.contains(entry.url) || canonicalHrefs.contains(canonicalUrl(entry.url));
}

std::set<std::string> canonicalUrls(const std::set<std::string>& hrefs) {
    std::set<std::string> canonical;
    for (const std::string& href : hrefs)
        canonical.insert(canonicalUrl(href));
    return canonical;
}

// The entry goes only while its name still holds the file that was read, naming the same document
// (a new file may have been given the old one's inode).
void removeKdeEntry(const DirectoryReader& reader, const KdeEntry& entry) {
    FileInfo now;
    std::string text;
    if (reader.query(entry.fileName, now) && now.device == entry.device && now.inode == entry.inode &&
        readWholeFile(kdeRecentDocumentsFolder() + "/" + entry.fileName, text) &&
        kdeEntryUrl(text) == entry.url)
        (void)unlinkat(reader.fd(), entry.fileName.c_str(), 0); // read again at the next listing
}

void removeKdeEntries(const std::set<std::string>& hrefs, const std::vector<KdeEntry>& alsoRemoved) {
    DirectoryReader reader;
    const std::set<std::string> canonicalHrefs = canonicalUrls(hrefs);
    for (const KdeEntry& entry : readKdeEntries(reader))
        if (namesOneOf(entry, hrefs, canonicalHrefs))
            removeKdeEntry(reader, entry);
    for (const KdeEntry& entry : alsoRemoved)
        removeKdeEntry(reader, entry);
}

class RecentDocsKey : public ProviderKey {
public:
    RecentDocsKey(Values values, std::string text, std::vector<RecentDocument> docs,
                  std::vector<KdeEntry> kdeOnly, const std::string& whyUnusable)
        : ProviderKey(std::move(values), true), text_(std::move(text)), docs_(std::move(docs)),
          kdeOnly_(std::move(kdeOnly)) {
        if (!whyUnusable.empty())
            setUnreadable({whyUnusable});
    }
    ~RecentDocsKey() override { (void)Close(); } // an owner that cares closes it first and reads the result

private:
    // Values 0 to n-1 are the file's documents, then one per KDE entry the file does not hold.
    bool commit(const Values& values) override {
        std::set<std::string> keptNames;
        for (const auto& [name, data] : values)
            keptNames.insert(name);
        std::vector<RecentDocument> removed;
        std::set<std::string> hrefs;
        for (size_t i = 0; i < docs_.size(); ++i)
            if (!keptNames.contains(std::to_string(i))) {
                removed.push_back(docs_[i]);
                hrefs.insert(docs_[i].href);
            }
        std::vector<KdeEntry> removedKde;
        for (size_t i = 0; i < kdeOnly_.size(); ++i)
            if (!keptNames.contains(std::to_string(docs_.size() + i)))
                removedKde.push_back(kdeOnly_[i]);
        if (!removed.empty()) {
            const std::string content =
                removed.size() == docs_.size() ? std::string(kEmptyXbel) + "\n" : xbelWithout(text_, removed);
            if (!replaceFileAtomically(recentlyUsedFile(), content))
                return false;
        }
        removeKdeEntries(hrefs, removedKde);
        return true;
    }

    std::string text_;
    std::vector<RecentDocument> docs_;
    std::vector<KdeEntry> kdeOnly_;
};

// KDE's entries for documents the file does not hold, each a document of its own.
std::vector<KdeEntry> kdeOnlyEntries(const std::vector<RecentDocument>& docs) {
    std::set<std::string> hrefs;
    for (const RecentDocument& doc : docs)
        hrefs.insert(doc.href);
    const std::set<std::string> canonicalHrefs = canonicalUrls(hrefs);
    DirectoryReader reader;
    std::vector<KdeEntry> kdeOnly = readKdeEntries(reader);
    std::erase_if(kdeOnly, [&](const KdeEntry& entry) { return namesOneOf(entry, hrefs, canonicalHrefs); });
    return kdeOnly;
}

} // namespace

// The desktop's list, and why it cannot be used when it cannot. A list that cannot be read or
// understood gives no document, so nothing of it is ever rewritten; KDE's entries stay usable.
std::vector<RecentDocument> readRecentlyUsedFile(std::string& text, std::string& whyUnusable) {
    const std::string path = recentlyUsedFile();
    if (!readWholeFile(path, text)) {
        if (!isKnownAbsent(path))
            whyUnusable = "the recent-files list " + path + ": it cannot be read";
        return {};
    }
    auto parsed = parseXbel(text);
    if (!parsed) {
        whyUnusable = "the recent-files list " + path + ": it is not in the XBEL form";
        return {};
    }
    return std::move(*parsed);
}

std::unique_ptr<RegistryKey> openRecentDocsKey() {
    std::string text, whyUnusable;
    std::vector<RecentDocument> docs = readRecentlyUsedFile(text, whyUnusable);
    std::vector<KdeEntry> kdeOnly = kdeOnlyEntries(docs);
    std::vector<RecentDocument> listed = docs;
    for (const KdeEntry& entry : kdeOnly)
        listed.push_back({entry.url, entry.name, entry.modified});
    RegistryKey::Values values;
    for (size_t i = 0; i < listed.size(); ++i)
        values.emplace_back(std::to_string(i), wideStringValueData(listed[i].displayName));
    if (!listed.empty())
        values.emplace_back("MRUListEx", indexList(listed));
    return std::make_unique<RecentDocsKey>(std::move(values), std::move(text), std::move(docs),
                                           std::move(kdeOnly), whyUnusable);
}

} // namespace platform
