#pragma once
// The one folder walker of every search: it reads each folder once, by handles, and never follows a
// link to a folder. A policy says how: depth first (each folder opened from its parent's handle) or
// breadth first (each folder opened by its path, no component a link), whether dot-folders are
// entered, which folders are excluded, how deep, whether the walk stays on its root's volume, when
// to stop and how to keep the window alive. Kernel file systems are never entered.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TReadAhead.h"
#include "TWalkFolderPool.h"
#include "TWalkPipeline.h"
#include "TWalkRules.h"
#include "platform/Files.h"

struct TWalkPolicy {
    bool breadthFirst = false;
    bool enterDotFolders = false;
    bool enterVersionControl = true; // false: .git, .hg, .svn and .bzr are never entered
    std::function<bool(const std::string& path)> excluded; // folders not entered (and not told of)
    int maxDepth = 4096; // deeper folders are not entered, and told of as not read
    // Told of each folder below a root that could not be read (no right, too many open files, too
    // deep), never of one that vanished, is a link or lies on another volume.
    std::function<void(const std::string& path)> notRead;
    uint64_t volumeMount = 0; // when set, folders of other mounts are seen, never entered
    const platform::VirtualMounts* virtualMounts = nullptr; // the run's snapshot; read once per run
    std::function<bool()> stopped;                          // asked once per entry read
    std::function<void()> pump;                             // called once per entry read
    // Depth first only: when set, the tree is read on other threads while the walk runs (a big tree
    // on a second thread, a tree read from disk ahead of the walk: TWalkPipeline, TReadAhead), with
    // these tests, which they may call meanwhile. What the walk tells of, and in what order, stays
    // the same.
    bool readAhead = false;
    std::function<bool(const std::string& path)> readAheadExcluded;
    std::function<bool(std::string_view name)> readAheadWanted; // files whose information is read too
    // Folders read alone before a second thread reads the rest of a tree: a small tree is done
    // before a thread would pay for itself.
    int64_t secondThreadAfter = 10000;
};

class TFolderWalk {
public:
    explicit TFolderWalk(TWalkPolicy policy);
    // Its rules may point at its own snapshot of the mounts: a copy would point at this one's.
    TFolderWalk(const TFolderWalk&) = delete;
    TFolderWalk& operator=(const TFolderWalk&) = delete;

    // Told of each folder once it is open and read, with its depth below the root (0 for the root).
    using Opened =
        std::function<void(const platform::DirectoryReader& folder, const std::string& path, int depth)>;
    // Depth first only: told of each folder after every folder below it.
    using Finished = std::function<void(const std::string& path, int depth)>;

    // Returns false when the walk stopped early.
    bool Walk(const std::string& root, const Opened& opened, const Finished& finished = {});

    // The folders found so far, read or still to read: with the ones done, an honest progress.
    int64_t KnownFolders() const { return known_; }

    // The mount a folder belongs to (see TWalkPolicy::volumeMount); 0 when it cannot be read.
    static uint64_t MountOf(const std::string& folder);
    // Whether a second thread read part of the last tree walked.
    bool UsedSecondThread() const { return secondThreadUsed_; }
    // How many folders of the last tree the reading side left for the walk's side to read.
    int64_t FoldersReadByTheWalkSide() const { return foldersReadByTheWalkSide_; }

private:
    bool walkDepthFirst(const Opened& opened, const Finished& finished);
    bool produce(TWalkEvent& event);
    bool tell(const TWalkEvent& event, const Opened& opened, const Finished& finished);
    bool tellOpened(const TWalkFolder& folder, const Opened& opened);
    bool openChild(TWalkFolder& child, const TWalkFolder& parent,
                   const platform::DirectoryReader::Entry& entry, const TWalkRules& rules);
    bool secondThreadDue() const;
    void startSecondThread();
    std::vector<std::pair<std::string, int>> frontier() const;
    bool walkBreadthFirst(const std::string& root, const Opened& opened);
    bool stopped() const;
    void tellNotRead(const platform::DirectoryReader& reader, const std::string& path) const;
    void tellTooDeep(const platform::DirectoryReader& reader, std::string& path) const;
    bool pumpAndGoOn() const;
    TReadAheadPolicy readAheadPolicy() const;

    TWalkPolicy policy_;
    platform::VirtualMounts ownMounts_;
    TWalkRules rules_;                         // from the policy: what the walk, and its read-ahead, enter
    TWalkRules otherRules_;                    // the same with the test that other threads may call
    const TWalkRules* readingRules_ = &rules_; // the reading side's: otherRules_ on another thread
    TWalkFolderPool pool_;
    std::vector<TWalkFolder*> stack_; // the reading side's: the folders open on the way down
    TReadAhead* ahead_ = nullptr;     // the reading side's
    // Made once, not once per folder read.
    const std::function<TReadAhead::Folders()> frontierOfWalk_ = [this] { return frontier(); };
    TWalkPipeline pipeline_;
    bool secondThreadTried_ = false;
    bool secondThreadUsed_ = false;
    // The reading side's: a folder opened and left for the walk's side to read (it has no folder
    // inside), whose end comes next.
    TWalkFolder* endNext_ = nullptr;
    mutable bool stopTold_ = false; // the walk's side's: once told to stop, the walk stays stopped
    int64_t foldersOpened_ = 0;     // by the reading side; looked at only before a second thread reads
    int64_t known_ = 0;
    int64_t foldersReadByTheWalkSide_ = 0;
};
