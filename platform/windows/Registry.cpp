// The registry itself: a key's values are read when it opens and, at the close, the values removed
// are deleted and those set are written, each with the type it had (new ones as REG_SZ). Text
// values travel as the program's REG_SZ data (UTF-8 and a terminating zero); other types as they
// are stored.
#include <windows.h>

#include <map>

#include "WinText.h"
#include "platform/Registry.h"
#include "platform/Text.h"

namespace platform {
namespace {

// REG_MULTI_SZ is left out on purpose of the conversion: text is cut at its first zero, which
// would lose every string after the first, so such data passes through as raw bytes.
bool isText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// REG_SZ data as stored (UTF-16, usually with its zero) in the program's form.
std::string programData(DWORD type, const std::vector<BYTE>& stored) {
    if (!isText(type))
        return std::string(reinterpret_cast<const char*>(stored.data()), stored.size());
    // The division drops an odd last byte, which cannot form a whole UTF-16 unit.
    std::wstring_view text(reinterpret_cast<const wchar_t*>(stored.data()), stored.size() / sizeof(wchar_t));
    // Without a zero, find gives npos and the whole text is taken. Either way exactly one zero is
    // appended: the 6 stored bytes of "ab" and its zero become 3.
    const size_t end = text.find(L'\0');
    return win::utf8(text.substr(0, end)) + '\0';
}

// The reverse of programData. Text is cut at its first zero, or taken whole if it has none, and
// always gets a wide zero, so "ab" with or without its terminator is stored as 6 bytes.
std::vector<BYTE> storedData(DWORD type, std::string_view data) {
    if (!isText(type))
        return std::vector<BYTE>(data.begin(), data.end());
    const size_t end = data.find('\0');
    std::wstring text = win::wide(data.substr(0, end));
    text.push_back(L'\0');
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t));
}

HKEY rootKey(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

std::wstring keyPath(std::string_view path) {
    std::wstring wide = win::wide(path);
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

// Every value of the open key, whatever its length: a value that grew since the sizes were asked
// is read again with room for it.
bool readValues(HKEY key, RegistryKey::Values& values, std::map<std::string, DWORD>& types) {
    DWORD count = 0, maxName = 0, maxData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxName,
                         &maxData, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    // The reported maximum does not count the terminating zero, which RegEnumValueW needs room
    // for.
    std::wstring name(size_t(maxName) + 1, L'\0');
    std::vector<BYTE> data(size_t(maxData) + 2);
    for (DWORD index = 0;;) {
        // Both sizes are overwritten by the call, so they must be set again from the buffers
        // before each try.
        DWORD nameChars = DWORD(name.size()), dataBytes = DWORD(data.size()), type = 0;
        const LSTATUS status =
            RegEnumValueW(key, index, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            return true;
        if (status == ERROR_MORE_DATA) {
            name.resize(name.size() * 2 + 256);
            data.resize(std::max<size_t>(data.size() * 2, dataBytes + 2));
            // The index stays put, so the same value is tried again with the larger buffers.
            continue;
        }
        if (status != ERROR_SUCCESS)
            return false;
        const std::string utf8Name = win::utf8(std::wstring_view(name.data(), nameChars));
        values.emplace_back(utf8Name,
                            programData(type, std::vector<BYTE>(data.begin(), data.begin() + dataBytes)));
        types[utf8Name] = type;
        ++index;
    }
}

class WindowsRegistryKey : public RegistryKey {
public:
    WindowsRegistryKey(HKEY root, std::wstring path, Values values, std::map<std::string, DWORD> types)
        : RegistryKey(values, true), root_(root), path_(std::move(path)), before_(std::move(values)),
          types_(std::move(types)) {}
    ~WindowsRegistryKey() override {
        (void)Close();
    } // an owner that cares closes it first and reads the result

private:
    // Registry names ignore case, so "Path" finds "PATH". Null means no such value, which differs
    // from a value with empty data; the pointer is good only while the list is unchanged.
    static const std::string* dataOf(const Values& values, const std::string& name) {
        for (const auto& [n, d] : values)
            if (equalsIgnoringAsciiCase(n, name))
                return &d;
        return nullptr;
    }

    DWORD typeOf(const std::string& name) const {
        for (const auto& [n, type] : types_)
            if (equalsIgnoringAsciiCase(n, name))
                return type;
        return REG_SZ;
    }

    bool commit(const Values& values) override {
        HKEY key = nullptr;
        // The key was opened for reading only and closed after the snapshot, so it is opened again
        // with write access. If that fails, nothing is changed.
        if (RegOpenKeyExW(root_, path_.c_str(), 0, KEY_SET_VALUE | KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        bool ok = true;
        for (const auto& [name, data] : before_)
            if (!dataOf(values, name))
                ok = RegDeleteValueW(key, win::wide(name).c_str()) == ERROR_SUCCESS && ok;
        for (const auto& [name, data] : values) {
            const std::string* old = dataOf(before_, name);
            // Values equal to the snapshot are not written, so a change another program made to
            // them since the opening survives.
            if (old && *old == data)
                continue;
            const DWORD type = typeOf(name);
            const std::vector<BYTE> stored = storedData(type, data);
            ok = RegSetValueExW(key, win::wide(name).c_str(), 0, type, stored.data(), DWORD(stored.size())) ==
                     ERROR_SUCCESS &&
                 ok;
        }
        RegCloseKey(key);
        return ok;
    }

    HKEY root_;
    std::wstring path_;
    Values before_;
    std::map<std::string, DWORD> types_;
};

} // namespace

bool typedUrlsNameTheirProfiles() {
    return false;
}

std::unique_ptr<RegistryKey> openRegistryKey(RegistryRoot root, std::string_view path) {
    HKEY key = nullptr;
    const std::wstring wide = keyPath(path);
    if (RegOpenKeyExW(rootKey(root), wide.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    RegistryKey::Values values;
    std::map<std::string, DWORD> types;
    const bool read = readValues(key, values, types);
    RegCloseKey(key);
    // A partial snapshot is refused: values it missed would later look new and be written as
    // REG_SZ whatever their type.
    if (!read)
        return nullptr;
    return std::make_unique<WindowsRegistryKey>(rootKey(root), wide, std::move(values), std::move(types));
}

} // namespace platform
