#pragma once
#include <string>
#include <vector>
// The four settings sections of the configuration and export files.
class TIniFile;
class TEngine;

#include <string>

void ReadSettingsSections(const TIniFile& ini, TEngine& engine);
// Whether the file holds any section of ours: a file of anything else would read as all defaults.
bool IsSettingsFile(const TIniFile& ini);
void WriteSettingsSections(TIniFile& ini, const TEngine& engine);
// The folders ticked in the folder tree when the window last closed ([TickedFolders]).
std::vector<std::string> ReadTickedFolders(const TIniFile& ini);
void WriteTickedFolders(TIniFile& ini, const std::vector<std::string>& folders);

// The export file: [Common] ID first, then the four sections, written into the file without
// emptying it first. False when the file cannot be written.
[[nodiscard]] bool ExportSettings(const std::string& path, const TEngine& engine);
// False, with nothing changed, when the file is not an export (its [Common] ID is not exactly ours).
[[nodiscard]] bool ImportSettings(const std::string& path, TEngine& engine);

inline constexpr const char* kExportId = "Veltrano Ashvale";
