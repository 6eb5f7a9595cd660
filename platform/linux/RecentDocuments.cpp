#include "RecentDocuments.h"

#include <QString>
#include <QUrl>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "XdgFolders.h"
#include "platform/Paths.h"

namespace platform {

// A list with no entries that parseXbel still accepts: the root is found and no bookmark follows,
// so the result is an empty vector rather than nullopt.
const char* const kEmptyXbel =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>";

namespace {

// Where the markup construct that starts at `at` (a "<") ends, one past its last byte; npos when it
// does not end. Comments, processing instructions, CDATA and declarations may hold any text, "<bookmark"
// included; attribute values may hold ">".
size_t markupEnd(std::string_view text, size_t at) {
    auto after = [&](std::string_view closing, size_t from) {
        const size_t found = text.find(closing, from);
        return found == std::string_view::npos ? found : found + closing.size();
    };
    // The fixed-delimiter constructs are tested first because quotes and brackets mean nothing
    // inside them: an apostrophe in a comment would otherwise open a quote and hide the closing
    // ">". Each search starts after the opener, so "<!-->" does not close itself.
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<!--"))
        return after("-->", at + 4);
    if (rest.starts_with("<?"))
        return after("?>", at + 2);
    if (rest.starts_with("<![CDATA["))
        return after("]]>", at + 9);
    int brackets = 0; // a DOCTYPE's internal subset
    char quote = 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // Inside quotes just the same quote character ends the state; the other kind, brackets
            // and ">" are plain text there.
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::string_view tagName(std::string_view tag) {
    // Reading tag[1] needs at least two bytes; bookmarkSpans calls this for tags longer than two.
    // A namespace prefix stays in the result, which matches the qualifiedName() test in parseXbel.
    size_t begin = tag[1] == '/' ? 2 : 1;
    size_t end = begin;
    while (end < tag.size() && tag[end] != '>' && tag[end] != '/' && tag[end] != ' ' && tag[end] != '\t' &&
           tag[end] != '\n' && tag[end] != '\r')
        ++end;
    return tag.substr(begin, end - begin);
}

// Byte spans of the <bookmark> elements directly inside the root, each with the blanks and the line
// break before it, found by one pass over the markup. Empty when the markup does not close.
std::vector<std::pair<size_t, size_t>> bookmarkSpans(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> spans;
    // Number of open elements. The root raises it to 1, so a bookmark that starts at depth 1 is a
    // direct child, and its end tag brings the depth back to 1.
    int depth = 0;
    size_t spanBegin = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const size_t end = markupEnd(text, at);
        if (end == std::string_view::npos)
            return {};
        const std::string_view tag = text.substr(at, end - at);
        const bool element = tag.size() > 2 && tag[1] != '!' && tag[1] != '?';
        if (element && tag[1] == '/') {
            if (--depth == 1 && tagName(tag) == "bookmark")
                spans.emplace_back(spanBegin, end);
        } else if (element) {
            const bool empty = tag[tag.size() - 2] == '/';
            if (depth == 1 && tagName(tag) == "bookmark") {
                // Kept until the matching end tag. Deeper elements do not change it, since they
                // start at depth 2 or more. In "<xbel>\n  <bookmark/>\n</xbel>" the tag starts at
                // 9, the span goes back over two blanks and the line break to 6, and it ends at
                // 20; cutting 6 to 20 leaves no blank line.
                spanBegin = at;
                while (spanBegin > 0 && (text[spanBegin - 1] == ' ' || text[spanBegin - 1] == '\t'))
                    --spanBegin;
                if (spanBegin > 0 && text[spanBegin - 1] == '\n')
                    --spanBegin;
                if (empty)
                    spans.emplace_back(spanBegin, end);
            }
            // A self-closing element has no end tag to lower the depth again, so it must not raise
            // it.
            depth += empty ? 0 : 1;
        }
        // Continuing from the end of the construct keeps a "<" inside a comment or CDATA section
        // from being taken for a tag.
        at = end;
    }
    return spans;
}

} // namespace

std::optional<std::vector<RecentDocument>> parseXbel(std::string_view text) {
    // Fed in pieces, so the reader never holds a decoded copy of a large file.
    constexpr size_t kPiece = 1 << 20;
    QXmlStreamReader xml;
    size_t fed = 0;
    auto feed = [&] {
        const size_t size = std::min(kPiece, text.size() - fed);
        xml.addData(QByteArray(text.data() + fed, qsizetype(size)));
        fed += size;
    };
    feed();
    std::vector<RecentDocument> docs;
    int depth = 0;
    bool sawRoot = false;
    bool inTitle = false; // the title's text may come in several pieces
    QString title;
    for (;;) {
        xml.readNext();
        // Running out of input counts as an error in the reader, but one it recovers from once
        // more data is added. This test must come before atEnd(), which is also true after an
        // error and would end the loop after the first piece.
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && fed < text.size()) {
            feed();
            continue;
        }
        if (xml.atEnd())
            break;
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
                inTitle = true;
                title.clear();
            }
        } else if (xml.isCharacters() && inTitle) {
            title += xml.text();
        } else if (xml.isEndElement()) {
            // Depth is still that of the element being closed, so 3 means the title itself; text
            // of elements nested in the title has been gathered too.
            if (inTitle && depth == 3)
                docs.back().displayName = title.toStdString();
            inTitle = inTitle && depth != 3;
            --depth;
        }
    }
    if (xml.hasError() || !sawRoot)
        return std::nullopt;
    const auto spans = bookmarkSpans(text);
    // Pairing by index is sound just when both passes found equally many bookmarks. On a mismatch
    // the whole parse fails, because a wrong span would later delete the wrong entry.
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
    spans.reserve(removed.size());
    for (const RecentDocument& doc : removed)
        spans.emplace_back(doc.begin, doc.end);
    // The caller may pass the documents in any order, while the copy below moves forward through
    // the text once.
    std::sort(spans.begin(), spans.end());
    std::string out;
    size_t at = 0;
    for (const auto& [begin, end] : spans) {
        // Skips a document passed twice: after cutting 6 to 20, a second span starting at 6 lies
        // before position 20. Without this, begin - at would wrap around.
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
