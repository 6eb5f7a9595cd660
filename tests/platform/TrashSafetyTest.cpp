// The Trash under hostile or unlucky conditions: mounts carried into it, planted links, names at the
// length limit, full disks and a kill in the middle of a batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <thread>

#include "FakeShellUi.h"
#include "MountNamespace.h"
#include "TempTree.h"
#include "TrashContents.h"
#include "TrashFolder.h" // trashEntryName
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Trash.h"

namespace {

std::string homeTrash() {
    return platform::xdgDataHome() + "/Trash";
}

std::string uidText() {
    return std::to_string(getuid());
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    return bool(out);
}

class TrashSafety : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(homeTrash(), ignored); // a link, in some tests
        std::filesystem::remove_all(homeTrash(), ignored);
    }
    TempTree tree;
};

} // namespace

// A folder trashed while a bind mount or a USB stick was mounted inside it carries the mount along:
// emptying must leave the mounted files alone and say that an item stayed.
TEST_F(TrashSafety, EmptyingNeverEntersOrDeletesAcrossAMount) {
    const std::string outside = tree.file("outside/keep.txt", 4);
    const std::string files = homeTrash() + "/files", info = homeTrash() + "/info";
    std::filesystem::create_directories(files + "/dir/bind");
    std::filesystem::create_directories(files + "/dir/usb");
    std::filesystem::create_directories(info);
    writeFile(info + "/dir.trashinfo", "[Trash Info]\nPath=/x/dir\n");
    writeFile(files + "/junk.tmp", "j");
    writeFile(info + "/junk.tmp.trashinfo", "[Trash Info]\nPath=/x/junk.tmp\n");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        if (mount(tree.path("outside").c_str(), (files + "/dir/bind").c_str(), nullptr, MS_BIND, nullptr) !=
                0 ||
            mount("tmpfs", (files + "/dir/usb").c_str(), "tmpfs", 0, "size=1m") != 0 ||
            !writeFile(files + "/dir/usb/stick.txt", "s"))
            return 1;
        const platform::EmptyTrashResult result = platform::emptyTrashFolder(homeTrash());
        if (!platform::fileExists(outside))
            return 2;
        if (!platform::fileExists(files + "/dir/usb/stick.txt"))
            return 3;
        if (result.stayed != 1 || platform::fileExists(files + "/junk.tmp"))
            return 4;
        if (result.left !=
                std::vector<std::pair<std::string, std::string>>{
                    {files + "/dir", "holds a mount point, left alone"}} ||
            !result.emptied.empty())
            return 6; // what stayed is named with the reason
        if (!platform::fileExists(info + "/dir.trashinfo") ||
            platform::fileExists(info + "/junk.tmp.trashinfo"))
            return 5; // the entry that stayed keeps its info; the removed one's goes
        return 0;
    });
    EXPECT_EQ(ReadWholeFile(outside), std::string(4, '\0'));
}

TEST_F(TrashSafety, PlantedVolumeTrashLinkIsNeverWrittenThrough) {
    const std::string volume = tree.folder("vol"), target = tree.folder("target");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        if (mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            !writeFile(volume + "/f.tmp", "f") ||
            symlink(target.c_str(), (volume + "/.Trash-" + uidText()).c_str()) != 0)
            return 1;
        if (platform::moveToTrash(volume + "/f.tmp") || !platform::fileExists(volume + "/f.tmp"))
            return 2;
        if (platform::fileExists(target + "/files") || platform::fileExists(target + "/info"))
            return 3;
        // Once the link is gone, the volume gets its own trash.
        unlink((volume + "/.Trash-" + uidText()).c_str());
        std::string trashedAs;
        if (!platform::moveToTrash(volume + "/f.tmp", &trashedAs) ||
            trashedAs != volume + "/.Trash-" + uidText() + "/files/f.tmp")
            return 4;
        return 0;
    });
}

// With a separate data disk the home trash is often a link to a folder there.
TEST_F(TrashSafety, HomeTrashLinkedToAFolderOfTheUsersIsUsed) {
    const std::string data = tree.folder("data-trash");
    std::filesystem::create_directories(platform::xdgDataHome());
    ASSERT_EQ(symlink(data.c_str(), homeTrash().c_str()), 0);
    std::string trashedAs;
    ASSERT_TRUE(platform::moveToTrash(tree.file("x.tmp", 1), &trashedAs));
    EXPECT_EQ(trashedAs, homeTrash() + "/files/x.tmp");
    EXPECT_TRUE(platform::fileExists(data + "/files/x.tmp"));
    EXPECT_TRUE(platform::fileExists(data + "/info/x.tmp.trashinfo"));
    EXPECT_EQ(platform::existingTrashFolders().front(), homeTrash());
    EXPECT_EQ(platform::emptyTrashFolder(homeTrash()).removed, 2);
    EXPECT_TRUE(std::filesystem::is_symlink(homeTrash()));

    // A link to somebody else's folder is no trash of ours.
    ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
    const std::string stays = tree.file("y.tmp", 1);
    EXPECT_FALSE(platform::moveToTrash(stays));
    EXPECT_TRUE(platform::fileExists(stays));
}

TEST(TrashNames, LongNamesAreShortenedKeepingTheExtensionAndWholeCharacters) {
    const std::string e = "\xC3\xA9";
    std::string accents;
    for (int i = 0; i < 125; ++i)
        accents += e;
    struct Case {
        std::string name;
        int attempt;
        std::string expected;
    } cases[] = {
        {"short.txt", 1, "short.txt"},
        {"short.txt", 3, "short.txt.3"},
        {std::string(245, 'a'), 1, std::string(245, 'a')},
        {std::string(251, 'a') + ".tmp", 1, std::string(241, 'a') + ".tmp"},
        {std::string(251, 'a') + ".tmp", 12, std::string(238, 'a') + ".tmp.12"},
        {accents + ".tmp", 1, accents.substr(0, 240) + ".tmp"},
        {std::string(255, 'b'), 2, std::string(243, 'b') + ".2"},
    };
    for (const Case& c : cases) {
        const std::string name = platform::trashEntryName(c.name, c.attempt);
        EXPECT_EQ(name, c.expected) << c.name.size() << " bytes, attempt " << c.attempt;
        EXPECT_LE(name.size() + std::string(".trashinfo").size(), 255u);
    }
}

TEST_F(TrashSafety, NamesAtTheLengthLimitAreTrashedWithTheirFullPathRecorded) {
    const std::string longName = std::string(251, 'n') + ".tmp";
    const std::string file = tree.file(longName, 1);
    std::string trashedAs;
    ASSERT_TRUE(platform::moveToTrash(file, &trashedAs));
    const std::string trashName = std::string(241, 'n') + ".tmp";
    EXPECT_EQ(trashedAs, homeTrash() + "/files/" + trashName);
    const std::string info = ReadWholeFile(homeTrash() + "/info/" + trashName + ".trashinfo");
    EXPECT_NE(info.find("\nPath=" + platform::encodeTrashPath(file) + "\n"), std::string::npos) << info;
}

TEST_F(TrashSafety, ManyFilesOfOneNameInOneBatchAllGetTheirOwnEntry) {
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i)
        paths.push_back(tree.file("d" + std::to_string(i) + "/dup.tmp", 1));
    writeFile(tree.path("d0/../orphan-holder"), "");
    FakeShellUi yes(true);
    EXPECT_EQ(platform::trashFiles(paths, yes), 300);
    EXPECT_TRUE(platform::fileExists(homeTrash() + "/files/dup.tmp"));
    for (int n = 2; n <= 300; ++n)
        ASSERT_TRUE(platform::fileExists(homeTrash() + "/info/dup.tmp." + std::to_string(n) + ".trashinfo"))
            << n;
}

// A full disk shows when the info file is written or closed: the file then stays where it was, and no
// info file is left behind.
TEST_F(TrashSafety, InfoFileThatCannotBeWrittenLeavesTheFileInPlace) {
    const std::string volume = tree.folder("small");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        if (mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=64k") != 0 ||
            !writeFile(volume + "/first.tmp", "1") || !writeFile(volume + "/f.tmp", "f") ||
            !platform::moveToTrash(volume + "/first.tmp"))
            return 1;
        std::ofstream filler(volume + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i)
            filler.write(block.data(), std::streamsize(block.size())).flush();
        const std::string trash = volume + "/.Trash-" + uidText();
        if (platform::moveToTrash(volume + "/f.tmp"))
            return 2;
        if (!platform::fileExists(volume + "/f.tmp") || platform::fileExists(trash + "/info/f.tmp.trashinfo"))
            return 3;
        return 0;
    });
}

// Killed at any moment of a batch, every file is either where it was or in the Trash with an info file
// that names where it was.
TEST_F(TrashSafety, KillDuringALargeBatchLosesNothing) {
    for (int delayMs : {2, 25, 90}) {
        const std::string folder = tree.folder("kill" + std::to_string(delayMs));
        std::vector<std::string> paths;
        for (int i = 0; i < 3000; ++i)
            paths.push_back(
                tree.file("kill" + std::to_string(delayMs) + "/f" + std::to_string(i) + ".tmp", 1));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FakeShellUi yes(true);
            platform::trashFiles(paths, yes);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::map<std::string, std::string> recorded = TrashedByPath(homeTrash());
        int inPlace = 0, inTrash = 0;
        for (const std::string& path : paths) {
            const bool here = platform::fileExists(path);
            const bool trashed = recorded.contains(path);
            EXPECT_NE(here, trashed) << path << " after a kill at " << delayMs << " ms";
            inPlace += here ? 1 : 0;
            inTrash += trashed ? 1 : 0;
        }
        EXPECT_EQ(inPlace + inTrash, 3000);
        std::filesystem::remove_all(homeTrash());
    }
}

// Another process opening the file while the probe holds its lease breaks the lease: the probe must
// neither end the program (a lease break's default signal does) nor call the file free.
TEST_F(TrashSafety, LeaseBrokenDuringTheProbeNeitherEndsTheProgramNorPasses) {
    const std::string path = tree.file("busy.tmp", 1);
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const bool leases = fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    close(fd);
    if (!leases)
        GTEST_SKIP() << "this file system grants no leases";
    const pid_t opener = fork();
    ASSERT_GE(opener, 0);
    if (opener == 0) {
        for (;;) // each open waits for the prober's lease to go, so it breaks one whenever it can
            close(open(path.c_str(), O_RDONLY));
    }
    const pid_t prober = fork();
    ASSERT_GE(prober, 0);
    if (prober == 0) {
        int inUse = 0;
        for (int i = 0; i < 50000 && inUse < 5000; ++i)
            inUse += platform::probeForTrash({path}) == platform::TrashStatus::InUse ? 1 : 0;
        _exit(inUse > 0 ? 0 : 3);
    }
    int status = 0;
    waitpid(prober, &status, 0);
    kill(opener, SIGKILL);
    waitpid(opener, nullptr, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the prober was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no probe saw the file in use";
}

// Every mounted volume where the user has a trash is emptied, a tmpfs or a stick as much as a fixed
// disk, and the result names each trash folder it emptied.
TEST_F(TrashSafety, EmptyingVisitsTheTrashOfEveryMountedVolume) {
    const std::string stick = tree.folder("stick");
    EXPECT_HOLDS_WITH_PRIVATE_MOUNTS([&] {
        if (mount("tmpfs", stick.c_str(), "tmpfs", 0, "size=1m") != 0)
            return 1;
        const std::string file = tree.file("stick/junk.tmp", 2);
        if (!platform::moveToTrash(file))
            return 2;
        const std::string trash = stick + "/.Trash-" + uidText();
        const std::vector<std::string> folders = platform::existingTrashFolders();
        if (std::find(folders.begin(), folders.end(), trash) == folders.end() ||
            !platform::isUserTrashFolder(trash))
            return 3;
        FakeShellUi yes(true);
        const platform::EmptyTrashResult result = platform::emptyTrash(yes, folders);
        if (platform::fileExists(trash + "/files/junk.tmp") || result.stayed != 0)
            return 4;
        if (std::find(result.emptied.begin(), result.emptied.end(), trash) == result.emptied.end())
            return 5;
        return 0;
    });
}
