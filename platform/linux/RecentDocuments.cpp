#include "platform/RecentDocuments.h"

#include <QString>
#include <QUrl>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace platform {

const char* const kEmptyXbel =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>";

namespace {

// Byte spans of the top-level <bookmark> elements (not the "bookmark:" ones inside them).
std::vector<std::pair<size_t, size_t>> bookmarkSpans(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> spans;
    size_t at = 0;
    while ((at = text.find("<bookmark", at)) != std::string_view::npos) {
        const size_t after = at + 9;
        if (after >= text.size() || (text[after] != ' ' && text[after] != '>' && text[after] != '/' &&
                                     text[after] != '\n' && text[after] != '\t' && text[after] != '\r')) {
            at = after;
            continue;
        }
        const size_t tagEnd = text.find('>', after);
        if (tagEnd == std::string_view::npos)
            return {};
        size_t end;
        if (text[tagEnd - 1] == '/') {
            end = tagEnd + 1;
        } else {
            const size_t close = text.find("</bookmark>", tagEnd);
            if (close == std::string_view::npos)
                return {};
            end = close + 11;
        }
        size_t begin = at; // take the indentation before it along
        while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t'))
            --begin;
        if (begin > 0 && text[begin - 1] == '\n')
            --begin;
        spans.emplace_back(begin, end);
        at = end;
    }
    return spans;
}

} // namespace

std::optional<std::vector<RecentDocument>> parseXbel(std::string_view text) {
    QXmlStreamReader xml(QByteArray(text.data(), qsizetype(text.size())));
    std::vector<RecentDocument> docs;
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 1) {
                if (xml.name() != QLatin1String("xbel"))
                    return std::nullopt;
                sawRoot = true;
            } else if (depth == 2 && xml.qualifiedName() == QLatin1String("bookmark")) {
                RecentDocument doc;
                doc.href = xml.attributes().value("href").toString().toStdString();
                doc.modified = xml.attributes().value("modified").toString().toStdString();
                docs.push_back(doc);
            } else if (depth == 3 && xml.qualifiedName() == QLatin1String("title") && !docs.empty()) {
                docs.back().displayName = xml.readElementText().toStdString();
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (xml.hasError() || !sawRoot)
        return std::nullopt;
    const auto spans = bookmarkSpans(text);
    if (spans.size() != docs.size())
        return std::nullopt;
    for (size_t i = 0; i < docs.size(); ++i) {
        docs[i].begin = spans[i].first;
        docs[i].end = spans[i].second;
        if (docs[i].displayName.empty()) {
            const QUrl url(QString::fromStdString(docs[i].href));
            docs[i].displayName = url.fileName().toStdString();
            if (docs[i].displayName.empty())
                docs[i].displayName = docs[i].href;
        }
    }
    return docs;
}

std::string xbelWithout(std::string_view text, const std::vector<RecentDocument>& removed) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (const RecentDocument& doc : removed)
        spans.emplace_back(doc.begin, doc.end);
    std::sort(spans.begin(), spans.end());
    std::string out;
    size_t at = 0;
    for (const auto& [begin, end] : spans) {
        if (begin < at)
            continue;
        out.append(text.substr(at, begin - at));
        at = end;
    }
    out.append(text.substr(at));
    return out;
}

std::string recentlyUsedFile() {
    return xdgDataHome() + "/recently-used.xbel";
}
std::string kdeRecentDocumentsFolder() {
    return xdgDataHome() + "/RecentDocuments";
}

} // namespace platform
