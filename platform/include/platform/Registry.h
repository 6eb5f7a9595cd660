#pragma once
// A registry in the shape of the Windows one. On Linux only the keys the program uses exist, each
// a view over the desktop's real data: it reads a snapshot when opened and commits its changes when
// closed, in one transaction or one atomic file replace per source. Other key names do not open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };
enum class RegResult { Success, NoMoreItems, MoreData, Failed };

class RegistryKey {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    virtual ~RegistryKey() = default;
    // RegEnumValue: the value at `index` when its name has at most maxNameChars characters and its
    // data at most maxDataBytes bytes (MoreData otherwise).
    RegResult EnumValue(size_t index, size_t maxNameChars, size_t maxDataBytes, std::string& name,
                        std::string& data) const;
    std::optional<std::string> ReadValue(std::string_view name) const;
    // A text value: the data without its terminating zero.
    std::optional<std::string> readString(std::string_view name) const;
    std::vector<std::string> valueNames() const;
    // False when the key's sources cannot be changed now (a running browser, an unreadable file).
    [[nodiscard]] virtual bool DeleteValue(std::string_view name);
    [[nodiscard]] virtual bool SetValue(std::string_view name, std::string_view data);
    // RegCloseKey: commits the changes; false when they could not be written (nothing is then
    // changed at that source).
    [[nodiscard]] bool Close();
    // Closes without committing: the sources keep what they held when the key was opened.
    void Abandon() { closed_ = true; }
    // The sources that could not be read when the key opened, each with why: their values are
    // missing from it.
    const std::vector<std::string>& Unreadable() const { return unreadable_; }

protected:
    RegistryKey(Values values, bool writable) : values_(std::move(values)), writable_(writable) {}
    virtual bool commit(const Values& values) { return true; }
    const Values& values() const { return values_; }
    void setUnreadable(std::vector<std::string> sources) { unreadable_ = std::move(sources); }

private:
    Values values_;
    bool writable_;
    bool changed_ = false;
    bool closed_ = false;
    std::vector<std::string> unreadable_;
};

inline constexpr std::string_view kUserShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
inline constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr std::string_view kTypedUrlsKey = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr std::string_view kRecentDocsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
inline constexpr std::string_view kRunMruKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";

std::unique_ptr<RegistryKey> openRegistryKey(RegistryRoot root, std::string_view path);
// Whether each typed address names the browser profile that typed it (typedUrlProfile): the
// browsers' own databases do; Windows keeps one list for its own browser.
bool typedUrlsNameTheirProfiles();

} // namespace platform
