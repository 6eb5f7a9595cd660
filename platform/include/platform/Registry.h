#pragma once
// A registry in the shape of the Windows one. On Linux only the keys the program uses exist, each
// a view over the desktop's real settings; other key names do not open.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    virtual std::vector<std::string> valueNames() const = 0;
    virtual std::optional<std::string> readString(std::string_view name) const = 0;
};

inline constexpr std::string_view kUserShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
inline constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::unique_ptr<RegistryKey> openRegistryKey(RegistryRoot root, std::string_view path);

} // namespace platform
