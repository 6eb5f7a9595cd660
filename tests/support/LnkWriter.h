#pragma once
// Writes small MS-SHLLINK files for tests: a local target with a drive type, or a network target.
#include <cstdint>
#include <string>

std::string LocalLnk(const std::string& windowsPath, uint32_t driveType = 3);
std::string NetworkLnk(const std::string& netName, const std::string& suffix);
