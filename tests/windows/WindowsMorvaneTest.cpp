// The history plug-in on the system's own calls: it finds the program's main window by class and
// caption, deletes the History folder's items through the folder's own menu, and its thread hook
// answers the shell's confirmation. Under Wine the History folder is a plain folder whose items go
// to the Recycle Bin.
#include <gtest/gtest.h>

#include "morvane/TrackClearRecord.h"
#include "platform/Modules.h"
#include "platform/WindowList.h"

#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestsOwnBin.h"

namespace {

// Loads the Morvane library, fetches its one entry point and calls it against the account's real
// History folder. The fixture empties that folder and registers a main window before each test,
// then unregisters the window and frees the library afterwards. The tests pass 1 to count the
// items and 0 to delete them, and read the outcome from the returned record. This helper creates
// the folder if it is absent and returns an empty path on failure, which stops the setup before
// anything is removed.
std::filesystem::path historyFolder() {
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_HISTORY | CSIDL_FLAG_CREATE, nullptr, 0, path)))
        return {};
    return path;
}

class WindowsMorvane : public ::testing::Test {
protected:
    void SetUp() override {
        // This check has to stay first: the setup below wipes the History folder outright with
        // remove_all, not by way of the bin.
        if (!binIsTheTestsOwn())
            GTEST_SKIP() << "the plug-in deletes into the user's Recycle Bin here: run by tools/test-windows";
        module_ = platform::loadLibrary(platform::moduleFileName("Morvane"));
        ASSERT_TRUE(module_);
        plugIn_ =
            reinterpret_cast<TrackClearPlugInProc>(platform::getProcAddress(module_, "TrackClearPlugIn"));
        ASSERT_TRUE(plugIn_);
        folder_ = historyFolder();
        ASSERT_FALSE(folder_.empty());
        std::filesystem::remove_all(folder_);
        // The folder itself must exist again, so that a test starts from an empty folder rather
        // than a missing one.
        std::filesystem::create_directories(folder_);
        platform::registerTopLevelWindow(kProgramWindow, kMainWindowClass, kMainWindowCaption);
    }
    void TearDown() override {
        platform::unregisterTopLevelWindow(kProgramWindow);
        // TearDown runs after a skipped or failed SetUp too, when module_ may still be null. After
        // the release plugIn_ points into an unloaded library and must not be called.
        if (module_)
            platform::freeLibrary(module_);
    }
    static constexpr platform::WindowHandle kProgramWindow = 1;
    platform::ModuleHandle module_ = nullptr;
    TrackClearPlugInProc plugIn_ = nullptr;
    std::filesystem::path folder_;
};

} // namespace

TEST_F(WindowsMorvane, TheMainWindowIsFoundByClassAndCaption) {
    const HWND window = FindWindowA("TForm1", "Veltrano Ashvale");
    ASSERT_TRUE(window);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "TForm1");
    // The window is there to be found, not seen, so it must stay hidden.
    EXPECT_FALSE(IsWindowVisible(window));
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Matching the process id rules out a window of the same class and caption that belongs to
    // another running program.
    EXPECT_EQ(process, GetCurrentProcessId());
}

TEST_F(WindowsMorvane, AnEmptyHistoryFolderIsAFailureWithItsMessage) {
    const TrackClearResult result = plugIn_(0);
    EXPECT_EQ(result.Succeeded, 0);
    EXPECT_EQ(result.ItemCount, 0u);
    EXPECT_STREQ(result.Message, "No contents under history folder");
}

TEST_F(WindowsMorvane, TheFoldersItemsAreCountedThenDeletedThroughItsMenu) {
    for (const char* name : {"visit1.url", "visit2.url"})
        std::ofstream(folder_ / name) << "[InternetShortcut]\nURL=http://history.example/\n";
    const TrackClearResult counted = plugIn_(1);
    EXPECT_EQ(counted.Succeeded, 1);
    EXPECT_EQ(counted.ItemCount, 2u);
    // Counting must leave the files in place; the delete call below relies on that to report 2
    // again.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "visit1.url"));

    const TrackClearResult cleared = plugIn_(0);
    EXPECT_EQ(cleared.Succeeded, 1) << cleared.Message;
    EXPECT_EQ(cleared.ItemCount, 2u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "visit1.url"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "visit2.url"));
}
