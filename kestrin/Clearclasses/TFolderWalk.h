#pragma once
// Builds the scan's folder list: each ticked folder, then every folder below it, each listed after
// the folders below it. Dot-folders, links to folders, kernel file systems and excluded folders are
// not entered. Every folder is read once; the files whose names match a pattern are kept with what
// the search needs of them, so the search does not read the folder again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TWildcard.h"
#include "platform/Files.h"

class TKestrin;
class TScanSink;

struct TFolderMatch {
    std::string name;
    int firstPattern; // the first pattern, in pattern order, that the name matches
    int64_t size;
    int64_t lastWrite;
    uint32_t attributes;
    uint64_t device;
    uint64_t inode;
};

struct TWalkedFolder {
    std::string path;
    std::vector<TFolderMatch> matches; // in the order the folder lists them
};

class TFolderWalk {
public:
    TFolderWalk(const TKestrin& kestrin, const std::vector<TWildcard>& patterns, TScanSink& sink);

    // Told of each folder as soon as it is read completely (after the folders below it), so its rows
    // can show while the walk goes on.
    using FolderDone = std::function<void(TWalkedFolder& folder)>;

    // Stops early when the engine's Stopped flag is set.
    void Walk(const std::vector<std::string>& tickedFolders, const FolderDone& folderDone = {});
    std::vector<TWalkedFolder>& Folders() { return folders_; }
    // The folders found so far, read or still to read: with the ones done, an honest progress.
    int64_t KnownFolders() const { return known_; }

    static std::string NormalizedFolder(std::string path);
    static std::string JoinPath(const std::string& folder, std::string_view name);

private:
    void walkRoot(const std::string& root);
    void walkBelow(platform::DirectoryReader& reader, std::string& path, int depth);
    void collectMatches(const platform::DirectoryReader& reader, TWalkedFolder& folder);
    bool mayEnter(const std::string& path) const;
    int firstMatchingPattern(std::string_view name) const;
    bool stopped() const;

    const TKestrin& kestrin_;
    const std::vector<TWildcard>& patterns_;
    TScanSink& sink_;
    void finishFolder(TWalkedFolder&& folder);

    platform::VirtualMounts virtualMounts_;
    std::vector<TWalkedFolder> folders_;
    FolderDone folderDone_;
    int64_t known_ = 0;
};
