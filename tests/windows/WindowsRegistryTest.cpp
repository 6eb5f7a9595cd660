// The registry backend on Wine's registry, in a key of the test's own below HKEY_CURRENT_USER.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/RegistryValues.h"

namespace {

// Checks the registry backend from outside: the fixture fills and inspects a scratch key through
// raw Windows calls on key_, while the test opens the same key a second time through the backend.
// With the two handles side by side, the test can tell when a change reaches the registry, which
// is at Close() and not before. The key is deleted before and after each test. This path and the
// narrow one below must name the same key, since one goes to Windows and the other to the backend.
constexpr const wchar_t* kTestKey = L"Software\\AshvaleTest\\RegistryKeyTest";
constexpr std::string_view kTestPath = "Software\\AshvaleTest\\RegistryKeyTest";

class WindowsRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // Values left by an interrupted run would upset the exact count of values below.
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                                  nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
    void setText(const wchar_t* name, const std::wstring& text) {
        RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    }
    std::wstring text(const wchar_t* name) {
        wchar_t buffer[8192] = {};
        // One character is held back from the zeroed buffer, so the text ends in a null even if
        // the stored value has none.
        DWORD bytes = sizeof buffer - sizeof(wchar_t);
        // Any failure gives the marker, not just a missing value; a text too long for the buffer
        // would look absent too.
        if (RegQueryValueExW(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bytes) !=
            ERROR_SUCCESS)
            return L"<none>";
        return buffer;
    }
    HKEY key_ = nullptr;
};

} // namespace

// Values of every length are read; at the close the removed ones are deleted and the set ones written
// with their type, text as UTF-16.
TEST_F(WindowsRegistry, ValuesOfAnyLengthAreReadAndTheChangesWrittenAtTheClose) {
    // The prefix has 20 characters, so the address is 20 + 4980 = 5000 long, the size expected
    // when it is read back.
    const std::wstring longUrl = L"http://long.example/" + std::wstring(4980, L'x');
    setText(L"url1", L"http://caf\u00e9.example/");
    setText(L"url2", longUrl);
    const BYTE binary[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    RegSetValueExW(key_, L"MRUListEx", 0, REG_BINARY, binary, sizeof binary);

    auto key = platform::openRegistryKey(platform::RegistryRoot::CurrentUser, kTestPath);
    ASSERT_TRUE(key);
    // The order is the registry's; a value too long for the room given says so.
    std::string name, data;
    size_t count = 0, tooLong = 0;
    // Only NoMoreItems ends the loop, so a value that does not fit is still counted. With room for
    // 100, url1 and MRUListEx fit and url2 does not: three values, one too long.
    for (size_t i = 0; key->EnumValue(i, 100, 100, name, data) != platform::RegResult::NoMoreItems; ++i) {
        ++count;
        tooLong += key->EnumValue(i, 100, 100, name, data) == platform::RegResult::MoreData ? 1 : 0;
    }
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(tooLong, 1u);
    EXPECT_EQ(key->readString("url1").value_or(""), "http://caf\xC3\xA9.example/");
    EXPECT_EQ(key->readString("url2").value_or("").size(), 5000u);
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(key->ReadValue("MRUListEx").value_or(""),
              std::string(reinterpret_cast<const char*>(binary), sizeof binary));

    ASSERT_TRUE(key->DeleteValue("url1"));
    ASSERT_TRUE(key->SetValue("url3", platform::stringValueData("http://neu.example/\xC3\xBC")));
    EXPECT_EQ(text(L"url1"), L"http://caf\u00e9.example/"); // nothing changes before the close
    ASSERT_TRUE(key->Close());
    EXPECT_EQ(text(L"url1"), L"<none>");
    EXPECT_EQ(text(L"url2"), longUrl);
    EXPECT_EQ(text(L"url3"), L"http://neu.example/\u00fc");
    DWORD type = 0;
    // Asks for the type alone; the value was neither set nor deleted, so the close must have left
    // it binary.
    RegQueryValueExW(key_, L"MRUListEx", nullptr, &type, nullptr, nullptr);
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_FALSE(
        platform::openRegistryKey(platform::RegistryRoot::CurrentUser, "Software\\AshvaleTest\\Absent"));
}
