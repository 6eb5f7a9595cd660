#pragma once
// Loading a module of the program at run time: LoadLibrary / GetProcAddress / FreeLibrary.
#include <string>

namespace platform {

using ModuleHandle = void*;

// A bare file name is looked up in the program's own folder; nothing when it cannot be loaded.
ModuleHandle loadLibrary(const std::string& fileName);
void* getProcAddress(ModuleHandle module, const char* name);
void freeLibrary(ModuleHandle module);

// The platform's file name of a module: "libNAME.so" on Linux, "NAME.dll" on Windows.
std::string moduleFileName(const std::string& name);

} // namespace platform
