/*
 * Loads shared libraries with dlopen and finds their symbols; lookup and release accept a null
 * handle.
 */
#include "platform/Modules.h"

#include <dlfcn.h>

#include "platform/Paths.h"

namespace platform {

ModuleHandle loadLibrary(const std::string& fileName) {
    // A bare name becomes a path in the private folder, since dlopen would search the system's
    // library folders for it.
    const std::string path = fileName.find('/') == std::string::npos
                                 ? privateLibraryFolder(executableFolder()) + fileName
                                 : fileName;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* getProcAddress(ModuleHandle module, const char* name) {
    return module ? dlsym(module, name) : nullptr;
}

void freeLibrary(ModuleHandle module) {
    if (module)
        dlclose(module);
}

std::string moduleFileName(const std::string& name) {
    return "lib" + name + ".so";
}

} // namespace platform
