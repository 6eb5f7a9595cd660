#pragma once
// Folders that hold nothing but a cache: marked so by the Cache Directory Tagging Specification (a
// CACHEDIR.TAG file that starts with its signature), or a program's own folder in the user's cache
// folder. Such a folder is listed, and erased, whole.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "TFolderWalk.h"

inline constexpr std::string_view kCacheTagName = "CACHEDIR.TAG";
inline constexpr std::string_view kCacheTagSignature = "Signature: 8a477f597d28d172789f06886806bc55";

// Whether the start of a CACHEDIR.TAG file carries the signature.
bool IsCacheTag(std::string_view start);
// Why an open folder is a cache: "Cache (CACHEDIR.TAG)", or "Application cache" for a folder
// directly in cacheHome (the user's cache folder, canonical; empty for none). Empty when it is none.
std::string CacheReason(const platform::DirectoryReader& reader, const std::string& folder,
                        const std::string& cacheHome);
// The user's cache folder in canonical form; empty where the system has none.
std::string UserCacheHome();
// The same judgement of a folder given by its path; false when it cannot be read.
bool IsCacheFolder(const std::string& folder);

// What a folder holds as `du` counts it: the bytes its entries take on the disk, each file with
// several names once, and the newest modification among them.
struct TFolderSpace {
    int64_t allocated = 0;
    int64_t newestWrite = 0;
    bool holdsOwnFile = false; // one of this program's files is inside
};

class TFolderSpaceCounter {
public:
    // policy: the walk's stop and pump; the count stays on the folder's own volume and enters every
    // folder, dot-folders and version control included.
    using OwnFileTest = std::function<bool(uint64_t device, uint64_t inode)>;
    TFolderSpaceCounter(const TWalkPolicy& policy, OwnFileTest isOwnFile)
        : policy_(policy), isOwnFile_(std::move(isOwnFile)) {}
    // False when the walk stopped early.
    bool Count(const std::string& folder, TFolderSpace& space);

private:
    void addEntry(const platform::FileInfo& info, TFolderSpace& space);
    TWalkPolicy policy_;
    OwnFileTest isOwnFile_;
    std::set<std::pair<uint64_t, uint64_t>> linked_; // files with several names counted so far
};
