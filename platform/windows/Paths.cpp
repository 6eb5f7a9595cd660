/*
 * Answers where things lie on Windows: working, home, temporary, data and program folders, plus
 * the lists of folders that are private or protected. Most answers come from shellFolder, which
 * asks the shell by folder number, trims the result and gives an empty string on failure. Paths
 * pass as UTF-8 and turn wide only around a Windows call. Nothing is cached, so each call asks the
 * system again.
 */
#include "platform/Paths.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>

#include "WinText.h"
#include "platform/Browsers.h"
#include "platform/Files.h"
#include "platform/Modules.h"
#include "platform/PathSyntax.h"
#include "platform/Volumes.h"

namespace platform {
namespace {

std::string trimmed(std::string folder) {
    // Three characters are a drive root: "C:\" keeps its separator, since "C:" alone means the
    // drive's current folder, while "C:\Data\" becomes "C:\Data".
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::string shellFolder(int csidl) {
    wchar_t buffer[MAX_PATH];
    // MAX_PATH is the buffer size this call expects, as it takes no length.
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return {};
    return trimmed(win::utf8(buffer));
}

// The folder must end in a separator, because the file name is appended directly.
bool hasPlugIn(const std::string& folder) {
    return fileExists(folder + moduleFileName("Morvane"));
}

} // namespace

std::string currentFolder() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring buffer(n, L'\0');
    const DWORD used = GetCurrentDirectoryW(n, buffer.data());
    // The first call counts the terminating null, the second does not: "C:\Work" gives 8, then 7.
    // A result of n or more means the folder changed to a longer one in between.
    if (used == 0 || used >= n)
        return {};
    buffer.resize(used);
    return win::utf8(buffer);
}

// Windows users are security identifiers, not numbers: the program asks nothing by number.
uint32_t currentUserId() {
    return 0;
}

std::string homeFolder() {
    return shellFolder(CSIDL_PROFILE);
}

std::vector<std::string> folderTreeRoots() {
    std::vector<std::string> roots;
    for (const Volume& volume : fixedVolumes())
        roots.push_back(volume.root);
    roots.push_back(homeFolder());
    return roots;
}

std::string userStateFolder() {
    return shellFolder(CSIDL_LOCAL_APPDATA);
}

std::string privateLibraryFolder(const std::string& programFolder) {
    return programFolder; // the DLLs sit beside the programs
}

ProgramDataFolders programDataFolders(const std::string& programFolder) {
    // A plug-in beside the programs keeps both kinds of data there; otherwise they split into
    // roaming and local folders.
    if (hasPlugIn(programFolder))
        return {programFolder, programFolder};
    return {shellFolder(CSIDL_APPDATA) + "\\Ashvale\\", shellFolder(CSIDL_LOCAL_APPDATA) + "\\Ashvale\\"};
}

// The user's keys and credentials, and every browser profile with its local half: the traces
// clear what a profile holds, never a scan.
std::vector<std::string> privateDataFolders() {
    std::vector<std::string> folders;
    // Separators are unified and trimmed before the search, so "C:/Keys/" and "C:\Keys" are listed
    // once. Folders that do not exist are dropped.
    const auto add = [&folders](std::string folder) {
        std::replace(folder.begin(), folder.end(), '/', '\\');
        folder = trimmed(std::move(folder));
        if (isAbsolutePath(folder) && directoryExists(folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    const std::string roaming = shellFolder(CSIDL_APPDATA), local = shellFolder(CSIDL_LOCAL_APPDATA);
    // Without this check an unresolved folder would leave only the suffix, a path with no drive.
    if (!roaming.empty())
        for (const char* store :
             {"\\Microsoft\\Credentials", "\\Microsoft\\Protect", "\\Microsoft\\SystemCertificates"})
            add(roaming + store);
    if (!local.empty()) {
        add(local + "\\Microsoft\\Credentials");
        add(userStateFolder() + "\\ashvale"); // the program's own undo journal and its lock
    }
    if (!homeFolder().empty())
        add(homeFolder() + "\\.ssh");
    for (const BrowserProfile& profile : findBrowserProfiles()) {
        add(profile.folder);
        add(profile.cacheRoot());
    }
    return folders;
}

// These are the last parts of folders listed in privateDataFolders; a store added there needs its
// name here too.
std::string privateStoreNames() {
    return "Credentials, Protect, SystemCertificates, .ssh";
}

// Windows keeps its thumbnails in one database of its own, not a file per picture.
bool keepsThumbnailCache() {
    return false;
}

std::vector<std::string> thumbnailFolders() {
    return {};
}

std::string applicationCacheFolder() {
    return {};
}

std::vector<std::string> protectedUserFolders() {
    std::string temp = tempPath();
    // Relies on tempPath ending in exactly one separator to drop.
    temp.pop_back();
    std::vector<std::string> folders{homeFolder(), temp};
    for (int csidl :
         {CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_DESKTOPDIRECTORY, CSIDL_PERSONAL, CSIDL_MYMUSIC,
          CSIDL_MYPICTURES, CSIDL_MYVIDEO, CSIDL_TEMPLATES, CSIDL_WINDOWS, CSIDL_PROGRAM_FILES}) {
        std::string folder = shellFolder(csidl);
        if (!folder.empty())
            folders.push_back(std::move(folder));
    }
    folders.push_back(homeFolder() + "\\Downloads");
    return folders;
}

std::string tempPath() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    std::string dir = n ? win::utf8(std::wstring_view(buffer, n)) : "C:\\Windows\\Temp\\";
    // Callers append names directly or cut the last character, so the separator must be there.
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    return dir;
}

std::string themesFolder() {
    return shellFolder(CSIDL_WINDOWS) + "\\Resources\\Themes";
}

std::string executableFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD n = 0;
    // A result equal to the buffer size means the path was cut off, so the buffer doubles, 260 to
    // 520 and on, until it fits.
    while ((n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()))) == buffer.size())
        buffer.resize(buffer.size() * 2);
    if (n == 0)
        return ".\\";
    const std::string path = win::utf8(std::wstring_view(buffer.data(), n));
    // Keeps the last separator: "C:\Apps\tool.exe" gives "C:\Apps\".
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string longPathName(const std::string& path) {
    if (path.empty())
        return path;
    const std::wstring native = win::nativePath(path);
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(native.c_str(), DWORD(full.size()), full.data(), nullptr);
    // When the buffer is too small, n is the size needed including the null; on success it is the
    // length without it. Hence the second call and the later resize.
    if (n >= full.size()) {
        full.resize(n);
        n = GetFullPathNameW(native.c_str(), DWORD(full.size()), full.data(), nullptr);
    }
    if (n == 0)
        return path;
    full.resize(n);
    std::wstring longName(full.size() + MAX_PATH, L'\0');
    // The full path was built from text alone; this call looks at the disk and turns short names
    // into long ones.
    n = GetLongPathNameW(full.c_str(), longName.data(), DWORD(longName.size()));
    if (n == 0 || n >= longName.size())
        return path; // it does not exist: nothing to resolve
    longName.resize(n);
    // As a resolved Linux path: no trailing separator but on a root.
    return trimmed(win::utf8(longName));
}

std::string expandEnvironmentStrings(const std::string& text) {
    const std::wstring source = win::wide(text);
    const DWORD n = ExpandEnvironmentStringsW(source.c_str(), nullptr, 0);
    if (n == 0)
        return text;
    std::wstring out(n, L'\0');
    const DWORD used = ExpandEnvironmentStringsW(source.c_str(), out.data(), n);
    if (used == 0 || used > n)
        return text;
    // Here the count includes the null on both calls: "abc" gives 4, cut to 3.
    out.resize(used - 1);
    return win::utf8(out);
}

} // namespace platform
