#pragma once
// The fixed drives with their space, and the folder statistics of one drive or of all of them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TRowList.h"
#include "TSortMode.h"
#include "platform/Files.h"
#include "platform/Volumes.h"

class TScanSink;

struct TFolderRow {
    std::string path; // the drive root and the folder's name, no trailing separator
    int64_t subFolders = 0;
    int64_t files = 0;
    int64_t size = 0; // the row's size record
    std::string sizeText = "0 Bytes";
    bool counted = false; // a pass cut short by a stop leaves the rest uncounted
};
using TFolderRows = TRowList<TFolderRow>;

// What a space summary shows: two label texts and, for a total above 0, two pie slices.
struct TSpaceView {
    std::string totalText, freeText;
    std::string usedSize, freeSize; // the slices' sizes, for a reader of the chart
    bool hasSlices = false;
    float usedPercent = 0, freePercent = 0;
};
TSpaceView SpaceSummary(int64_t totalBytes, int64_t freeBytes);

struct TOneDisk {
    std::string Root; // mount point with its trailing "/"
    TFolderRows* FolderRows = nullptr;
    int64_t TotalBytes = 0;
    int64_t FreeBytes = 0;

    TSpaceView ShowSpace() const { return SpaceSummary(TotalBytes, FreeBytes); }
    // One row per top-level folder of the drive, each counted (several at once).
    void ListFolders(TScanSink& sink) const;
};

// The system's fixed volumes and their space; tests replace them.
struct TDriveQueries {
    std::function<std::vector<platform::Volume>()> fixedVolumes;
    std::function<bool(const std::string& root, platform::DiskSpace&)> space;
    static TDriveQueries platformDefaults();
};

class TDiskInfo {
public:
    explicit TDiskInfo(TDriveQueries drives = TDriveQueries::platformDefaults());

    int32_t FolderSortMode = 0;
    std::vector<TOneDisk> Disks;
    int32_t DiskCount = 0;
    int64_t TotalBytes = 0;
    int64_t FreeBytes = 0;
    TFolderRows FolderRows;

    // Rebuilds the drive slots and the totals; returns the drive box's items ("All Disks" first).
    std::vector<std::string> RefreshDrives();
    TSpaceView ShowSpace() const { return SpaceSummary(TotalBytes, FreeBytes); }
    void ListAllFolders(TScanSink& sink);
    // The same rows for the folders inside any folder, counted on that folder's volume.
    void ListFoldersOf(const std::string& folder, TScanSink& sink);
    void ClearFolderRows() { FolderRows.clear(); }

    // The sort codes of a column of the folder list (folder, sub-folders, files, size).
    static TSortColumn SortColumn(int column);
    static int Compare(const TFolderRow& a, const TFolderRow& b, int sortMode);
    void SortFolderRows();

private:
    TDriveQueries drives_;
};
