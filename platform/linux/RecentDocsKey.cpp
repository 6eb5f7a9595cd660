// RecentDocs: one value per document of recently-used.xbel, its data the display name as
// zero-terminated UTF-16, and an "MRUListEx" value. At the close the documents that are no longer
// values leave the file, and KDE's RecentDocuments entries for them go too.
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <unistd.h>

#include "DesktopEntry.h"
#include "RegistryKeys.h"
#include "platform/Files.h"
#include "platform/RecentDocuments.h"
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
void removeKdeEntries(const std::set<std::string>& hrefs) {
    const std::string folder = kdeRecentDocumentsFolder();
    DirectoryReader reader;
    if (!reader.open(nullptr, folder))
        return;
    std::set<std::string> canonicalHrefs;
    for (const std::string& href : hrefs)
        canonicalHrefs.insert(canonicalUrl(href));
    for (const auto& entry : reader.entries()) {
        const std::string path = folder + "/" + std::string(entry.name);
        std::string text;
        if (entry.kind != EntryKind::File || !path.ends_with(".desktop") || !readWholeFile(path, text))
            continue;
        const std::optional<std::string> url = kdeEntryUrl(text);
        if (url && (hrefs.contains(*url) || canonicalHrefs.contains(canonicalUrl(*url))))
            (void)unlinkat(reader.fd(), std::string(entry.name).c_str(), 0); // read again at the next listing
    }
}

class RecentDocsKey : public ProviderKey {
public:
    RecentDocsKey(Values values, std::string text, std::vector<RecentDocument> docs, bool writable)
        : ProviderKey(std::move(values), writable), text_(std::move(text)), docs_(std::move(docs)) {}
    ~RecentDocsKey() override { Close(); }

private:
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
        if (removed.empty())
            return true;
        const std::string content =
            removed.size() == docs_.size() ? std::string(kEmptyXbel) + "\n" : xbelWithout(text_, removed);
        if (!replaceFileAtomically(recentlyUsedFile(), content))
            return false;
        removeKdeEntries(hrefs);
        return true;
    }

    std::string text_;
    std::vector<RecentDocument> docs_;
};

} // namespace

std::unique_ptr<RegistryKey> openRecentDocsKey() {
    std::string text;
    std::vector<RecentDocument> docs;
    bool writable = true;
    if (readWholeFile(recentlyUsedFile(), text)) {
        auto parsed = parseXbel(text);
        if (parsed)
            docs = std::move(*parsed);
        else
            writable = false; // a file this reader does not understand is never rewritten
    }
    RegistryKey::Values values;
    for (size_t i = 0; i < docs.size(); ++i)
        values.emplace_back(std::to_string(i), wideStringValueData(docs[i].displayName));
    if (!docs.empty())
        values.emplace_back("MRUListEx", indexList(docs));
    return std::make_unique<RecentDocsKey>(std::move(values), std::move(text), std::move(docs), writable);
}

} // namespace platform
