#include "platform/Volumes.h"

#include <windows.h>

#include "WinText.h"

namespace platform {

// Every drive letter whose drive is fixed, as "C:\".
std::vector<Volume> fixedVolumes() {
    std::vector<Volume> volumes;
    wchar_t drives[512];
    const DWORD n = GetLogicalDriveStringsW(DWORD(std::size(drives)), drives);
    if (n == 0 || n >= std::size(drives))
        return volumes;
    for (const wchar_t* root = drives; *root; root += wcslen(root) + 1) {
        if (GetDriveTypeW(root) != DRIVE_FIXED)
            continue;
        wchar_t fsName[MAX_PATH + 1] = L"";
        DWORD serial = 0;
        GetVolumeInformationW(root, nullptr, 0, &serial, nullptr, nullptr, fsName, MAX_PATH + 1);
        volumes.push_back({win::utf8(root), std::to_string(serial), win::utf8(fsName)});
    }
    return volumes;
}

bool diskFreeSpace(const std::string& root, DiskSpace& space) {
    ULARGE_INTEGER available, total, free;
    if (!GetDiskFreeSpaceExW(win::nativePath(root).c_str(), &available, &total, &free))
        return false;
    space.totalBytes = int64_t(total.QuadPart);
    space.freeBytes = int64_t(available.QuadPart);
    return true;
}

// Each drive's bin folder: what is in it is the Recycle Bin's, reached only through the shell.
std::vector<std::string> userTrashFolders(const std::vector<Volume>& volumes) {
    std::vector<std::string> folders;
    for (const Volume& volume : volumes)
        folders.push_back(volume.root + "$Recycle.Bin");
    return folders;
}

std::string homeTrashFolder() {
    return {};
}

} // namespace platform
