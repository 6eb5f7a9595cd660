/*
 * Loads DLLs at run time, finds functions in them and lets them go. A failed load gives a null
 * handle, which the lookup and the release both accept.
 */
#include "platform/Modules.h"

#include <windows.h>

#include "WinText.h"
#include "platform/Paths.h"

namespace platform {

ModuleHandle loadLibrary(const std::string& fileName) {
    // A bare name is taken from the programs' own folder; one with a slash of either kind is used
    // as given.
    const std::string path = fileName.find_first_of("/\\") == std::string::npos
                                 ? privateLibraryFolder(executableFolder()) + fileName
                                 : fileName;
    // No error box when it is missing: the caller says so in its own words.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryExW(win::nativePath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // The error mode belongs to the whole process, so it is put back.
    SetErrorMode(previous);
    return module;
}

void* getProcAddress(ModuleHandle module, const char* name) {
    return module ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)) : nullptr;
}

void freeLibrary(ModuleHandle module) {
    if (module)
        FreeLibrary(static_cast<HMODULE>(module));
}

std::string moduleFileName(const std::string& name) {
    return name + ".dll";
}

} // namespace platform
