// Shortcuts through the shell link object: IShellLinkW loaded by IPersistFile, its target's path
// as the shortcut holds it.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "ComObjects.h"
#include "WinText.h"
#include "platform/ShellLink.h"

namespace platform {
namespace {

using win::ComScope;
using win::Released;

bool isNetworkPath(const std::wstring& path) {
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
}

} // namespace

bool isShortcutName(std::string_view name) {
    return name.size() > 4 &&
           (name.substr(name.size() - 4) == ".lnk" || name.substr(name.size() - 4) == ".LNK");
}

// The drive that holds the path, by its root ("C:\", "\\server\share\").
DriveType driveTypeOf(const std::string& path) {
    std::wstring root(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(win::nativePath(path).c_str(), root.data(), DWORD(root.size())))
        return DriveType::Unknown;
    return DriveType(GetDriveTypeW(root.c_str()));
}

bool ShellLink::Load(const std::string& path) {
    target_.clear();
    driveType_ = DriveType::Fixed;
    ComScope com;
    Released<IShellLinkW> link;
    Released<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.p))) ||
        FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) ||
        FAILED(file.p->Load(win::nativePath(path).c_str(), STGM_READ)))
        return false;
    std::wstring target(32768, L'\0');
    if (link.p->GetPath(target.data(), int(target.size()), nullptr, SLGP_RAWPATH) != S_OK)
        return true; // a shortcut to no file (a shell item): nothing to check
    target.resize(wcslen(target.c_str()));
    if (isNetworkPath(target)) {
        driveType_ = DriveType::Remote; // never touched: a server may be slow or gone
        return true;
    }
    target_ = win::utf8(target);
    const DriveType type = driveTypeOf(target_);
    if (type != DriveType::Unknown && type != DriveType::NoRootDir)
        driveType_ = type;
    return true;
}

} // namespace platform
