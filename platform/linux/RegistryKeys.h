#pragma once
// The Linux providers behind the registry keys the program opens.
#include <memory>

#include "platform/Registry.h"

namespace platform {

std::unique_ptr<RegistryKey> openTypedUrlsKey();
std::unique_ptr<RegistryKey> openRecentDocsKey();
std::unique_ptr<RegistryKey> openRunMruKey();

// A key's values as a derived class hands them over.
class ProviderKey : public RegistryKey {
protected:
    ProviderKey(Values values, bool writable) : RegistryKey(std::move(values), writable) {}
};

} // namespace platform
