// The traces commands on Windows' own stores: registry keys and cache entries the test makes in the
// Wine prefix.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CliRun.h"

namespace {

// Fills two registry keys, runs the program's traces commands on them and compares the printed
// text, then looks at the typed addresses' key through its own handle. These are the current
// user's real keys, not scratch ones: whatever they held is deleted before the test fills them and
// again at the end.
constexpr const wchar_t* kTypedUrls = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr const wchar_t* kRunMru = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";

// Deleting first makes the counts exact, here two entries for each key. The caller owns the handle
// and must close it.
HKEY freshKey(const wchar_t* path) {
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

void setText(HKEY key, const wchar_t* name, const std::wstring& text) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD((text.size() + 1) * sizeof(wchar_t)));
}

DWORD valueCount(HKEY key) {
    DWORD count = 0;
    // Only the number of values is asked for; every other result is declined with a null.
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                     nullptr, nullptr);
    return count;
}

} // namespace

TEST(WindowsTraces, TypedAddressesAndRunHistoryAreTheRegistrysOwn) {
    HKEY typed = freshKey(kTypedUrls);
    setText(typed, L"url1", L"http://typed.example/");
    setText(typed, L"url2", L"http://caf\u00e9.example/");
    HKEY run = freshKey(kRunMru);
    // The listing drops the \1 that ends each stored command. MRUList is neither listed nor
    // counted as an entry, and although it names b first, a is expected first.
    setText(run, L"a", L"notepad\\1");
    setText(run, L"b", L"calc\\1");
    setText(run, L"MRUList", L"ba");

    const CliRun list = ashvale({"traces", "list", "typed"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "http://typed.example/\nhttp://caf\xC3\xA9.example/\n");
    const CliRun runs = ashvale({"traces", "list", "run"});
    EXPECT_EQ(runs.out, "notepad\ncalc\n");

    const CliRun cleared = ashvale({"traces", "clear", "--yes", "typed"});
    EXPECT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_EQ(cleared.out, "Deleted Browser Typed URLs: 2 in total 2.\n");
    // The handle opened before the command still sees the key, so the values were really deleted
    // and not just hidden from the listing.
    EXPECT_EQ(valueCount(typed), 0u);
    const CliRun clearedRuns = ashvale({"traces", "clear", "--yes", "run"});
    EXPECT_EQ(clearedRuns.out, "Deleted Run History: 2 in total 2.\n");
    EXPECT_EQ(ashvale({"traces", "list", "run"}).out, "");
    RegCloseKey(typed);
    RegCloseKey(run);
    RegDeleteTreeW(HKEY_CURRENT_USER, kTypedUrls);
    RegDeleteTreeW(HKEY_CURRENT_USER, kRunMru);
}
