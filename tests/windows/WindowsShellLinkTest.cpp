// Shortcuts made with the shell link object and read back through the backend.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <fstream>
#include <string>

#include "TempTree.h"
#include "platform/ShellLink.h"

namespace {

// Makes shortcuts through the shell's COM objects and reads them back with the backend's
// ShellLink, for a target that exists, one that does not, and a file that is no shortcut. Paths
// are UTF-8 in the test and are widened here for COM. One ShellLink object serves all three loads
// in turn, which also shows that each load replaces the result of the one before.
std::wstring wide(const std::string& utf8) {
    // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough; the result is
    // then cut to the converted length. The 11 bytes of the target's file name become 10 units.
    std::wstring out(utf8.size() + 1, L'\0');
    out.resize(
        size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), int(utf8.size()), out.data(), int(out.size()))));
    return out;
}

// A shortcut to `target` saved at `path`, as Explorer makes one.
bool makeShortcut(const std::string& path, const std::string& target) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    // The chain stops at the first failure and leaves the later pointers null, hence the checks
    // before each Release. Both objects are released before COM is shut down.
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&link))) &&
              SUCCEEDED(link->SetPath(wide(target).c_str())) &&
              SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Save(wide(path).c_str(), TRUE));
    if (file)
        file->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return ok;
}

} // namespace

TEST(WindowsShellLink, AShortcutGivesItsTargetAndItsDriveWhetherTheTargetIsThereOrNot) {
    TempTree tree;
    const std::string target = tree.file("t\xC3\xA4rget.txt", 3);
    // Only a path is formed and no file is made, so the second shortcut dangles.
    const std::string missing = tree.path("gone.txt");
    ASSERT_TRUE(makeShortcut(tree.path("to-target.lnk"), target));
    ASSERT_TRUE(makeShortcut(tree.path("dangling.lnk"), missing));
    std::ofstream(tree.path("bad.lnk"), std::ios::binary) << "not a shortcut";

    platform::ShellLink link;
    ASSERT_TRUE(link.Load(tree.path("to-target.lnk")));
    EXPECT_EQ(link.GetPath(), target);
    EXPECT_EQ(link.TargetDriveType(), platform::DriveType::Fixed);
    ASSERT_TRUE(link.Load(tree.path("dangling.lnk")));
    EXPECT_EQ(link.GetPath(), missing);
    EXPECT_FALSE(link.Load(tree.path("bad.lnk")));
    // The object still held the dangling target; a failed load must not leave that path behind.
    EXPECT_EQ(link.GetPath(), "");
    EXPECT_TRUE(platform::isShortcutName("a.LNK"));
    EXPECT_FALSE(platform::isShortcutName("a.desktop"));
}
