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

// The main window's layout ([Window]): its normal bounds, the two splitters and its state (0 normal,
// 1 minimized, 2 maximized). Read over the given values, which stay where the file says nothing.
struct TWindowLayout {
    int left = 0, top = 0, width = 0, height = 0;
    bool hasPosition = false, hasSize = false; // whether the file said where, and how big
    int pagesHeight = 0;                       // the tabs above the results (Splitter1)
    int chartWidth = 0;                        // the pie chart beside the folder statistics (Splitter2)
    int state = 0;
    bool saveBounds = true; // written only for a normal window, so a maximized one keeps them
};
TWindowLayout ReadWindowLayout(const TIniFile& ini, TWindowLayout layout);
void WriteWindowLayout(TIniFile& ini, const TWindowLayout& layout);

// The export file: [Common] ID first, then the four sections, written into the file without
// emptying it first. False when the file cannot be written.
[[nodiscard]] bool ExportSettings(const std::string& path, const TEngine& engine);
// False, with nothing changed, when the file is not an export (its [Common] ID is not exactly ours).
[[nodiscard]] bool ImportSettings(const std::string& path, TEngine& engine);

inline constexpr const char* kExportId = "Veltrano Ashvale";
