#include "platform/RegistryValues.h"

#include <QString>

#include "platform/Text.h"

namespace platform {

std::string stringValueData(std::string_view text) {
    return std::string(text) + '\0';
}

std::string stringValueText(std::string_view data) {
    // Without a zero byte, find gives npos and the whole data is kept.
    return std::string(data.substr(0, data.find('\0')));
}

std::string wideStringValueData(std::string_view utf8) {
    const QString wide = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string data;
    // Two bytes for each UTF-16 unit and two for the terminator: "A" becomes 41 00 00 00.
    data.reserve(size_t(wide.size()) * 2 + 2);
    for (QChar c : wide) {
        data += char(c.unicode() & 0xFF);
        data += char(c.unicode() >> 8);
    }
    return data + std::string(2, '\0');
}

std::string wideStringValueText(std::string_view data) {
    QString text;
    // An odd last byte is ignored, since a unit needs two.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = char16_t(uint8_t(data[i]) | uint8_t(data[i + 1]) << 8);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text.toStdString();
}

std::string runCommandData(std::string_view command) {
    return std::string(command) + "\\1" + '\0';
}

std::optional<std::string> runCommandOf(std::string_view data) {
    const std::string text = stringValueText(data);
    // The marker is a backslash and the digit 1, as runCommandData adds it. Data holding only the
    // marker gives an empty command, not nullopt.
    if (text.size() < 2 || !text.ends_with("\\1"))
        return std::nullopt;
    return text.substr(0, text.size() - 2);
}

std::string typedUrlValueName(size_t index) {
    return "url" + std::to_string(index + 1);
}

std::string typedUrlValueData(std::string_view url, std::string_view profile) {
    return stringValueData(url) + stringValueData(profile);
}

std::string typedUrlProfile(std::string_view data) {
    const size_t end = data.find('\0');
    return end == std::string_view::npos ? std::string() : stringValueText(data.substr(end + 1));
}

std::string runListValueName(size_t index) {
    std::string name;
    // Counts in letters without a zero digit, hence the n - 1: index 0 gives "a", 25 gives "z" and
    // 26 gives "aa".
    for (size_t n = index + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('a' + (n - 1) % 26));
    return name;
}

std::string runListIndexData(size_t count) {
    std::string order;
    for (size_t i = 0; i < count; ++i)
        order += runListValueName(i);
    return order + '\0';
}

std::string rewrittenRunListIndexData() {
    return runListIndexData(26);
}

bool isListIndexValueName(std::string_view name, bool extended) {
    const std::string upper = asciiUpperCase(name);
    return upper == "MRULIST" || (extended && upper == "MRULISTEX");
}

} // namespace platform
