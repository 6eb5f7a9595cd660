// The URL cache listing over 50 000 Firefox cache entries, side by side with a plain directory
// listing of the same files (names and sizes, as `ls -l` reads them). The listing reads only the
// tail of each entry where its key lies.
//   bench_url_cache [SCRATCH_FOLDER]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UrlCache.h"

namespace {

// Appends v with its highest byte first, whatever the byte order of the machine: 20000 is 0x4E20
// and goes out as 00 00 4E 20.
void put32be(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xFF);
}

// Each entry is the body, then the metadata, then four bytes giving the offset at which the
// metadata starts. That offset equals the body's size, 20000, so a reader can go from the end of
// the file straight to the key without touching the body.
void makeEntries(const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    const std::string body(20000, 'x');
    for (int i = 0; i < count; ++i) {
        const std::string key = "O^partitionKey=%28https%2Cexample.org%29,:https://example.org/asset/" +
                                std::to_string(i) + ".js";
        std::string data = body;
        // These 4 bytes, the 2 zero bytes and the eight 32-bit words put the key 38 bytes after
        // the offset stored at the end.
        put32be(data, 0);
        data += std::string(2, '\0');
        for (uint32_t v : {4u, 1u, 0u, 0u, 0u, 0xFFFFFFFFu, uint32_t(key.size()), 0u})
            put32be(data, v);
        // The zeros are added as single characters, because a "\0" literal would count as an empty
        // C string and append nothing.
        data += key + '\0' + "response-head" + '\0' + std::string(400, 'h') + '\0';
        put32be(data, uint32_t(body.size()));
        // Forty hex digits and the closing zero. Counting from i + 1 gives each entry its own
        // name, none of which starts with a dot.
        char name[41];
        std::snprintf(name, sizeof name, "%040X", i + 1);
        std::ofstream(folder + "/" + name, std::ios::binary) << data;
    }
}

// Uses the steady clock, so a change of the system time during a run cannot distort the result.
double seconds(auto fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string scratch = argc > 1 ? argv[1] : "/var/tmp/ashvale-bench-cache";
    const int count = 50000;
    const std::string profile = scratch + "/.mozilla/firefox/bench.default";
    const std::string entries = scratch + "/.cache/mozilla/firefox/bench.default/cache2/entries";
    // Later runs reuse the entries. Only the folder's existence is tested, so after a change to
    // the count or the layout the scratch folder has to be removed first.
    if (!std::filesystem::exists(entries)) {
        std::filesystem::create_directories(profile);
        std::ofstream(scratch + "/.mozilla/firefox/profiles.ini")
            << "[Profile0]\nName=bench\nIsRelative=1\nPath=bench.default\n";
        makeEntries(entries, count);
    }
    // This must happen before the cache is created below. The XDG variables are cleared because,
    // where set, they take precedence over the default folders under HOME.
    setenv("HOME", scratch.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
    double best[3] = {1e9, 1e9, 1e9};
    size_t listed = 0, plain = 0, sameCalls = 0;
    // Keeping the fastest of five runs leaves out the slower ones, such as a first run that has to
    // fill the kernel's file cache.
    for (int run = 0; run < 5; ++run) {
        best[0] = std::min(best[0], seconds([&] {
                               listed = 0;
                               auto cache = platform::UrlCache::Create();
                               platform::UrlCacheEntryInfo entry;
                               auto find = cache->FindFirstUrlCacheEntry("", entry);
                               // The first call already delivers an entry, so it is counted before
                               // the next one is asked for; an empty find gives zero.
                               for (bool more = bool(find); more; more = find->FindNextUrlCacheEntry(entry))
                                   ++listed;
                           }));
        best[1] = std::min(best[1], seconds([&] {
                               plain = 0;
                               DIR* dir = opendir(entries.c_str());
                               while (dirent* d = readdir(dir)) {
                                   struct stat st;
                                   // The dot test drops "." and "..". Looking names up relative to
                                   // the open folder spares resolving the whole path for each
                                   // file.
                                   if (d->d_name[0] != '.' &&
                                       fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                                       ++plain;
                               }
                               closedir(dir);
                           }));
        // The same five calls per entry as the listing: open, fstat, read the key's offset at the
        // end, read the metadata and key, close.
        best[2] =
            std::min(best[2], seconds([&] {
                         sameCalls = 0;
                         DIR* dir = opendir(entries.c_str());
                         char buffer[524];
                         while (dirent* d = readdir(dir)) {
                             if (d->d_name[0] == '.')
                                 continue;
                             const int fd = openat(dirfd(dir), d->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                             struct stat st;
                             // A file of 4 bytes or less has no room for metadata before its
                             // offset, and a shorter one would make the read position negative.
                             if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 4 &&
                                 pread(fd, buffer, 4, st.st_size - 4) == 4) {
                                 // Going through uint8_t stops a signed char of 0x80 or more from
                                 // spreading ones into the higher bytes. 00 00 4E 20 becomes
                                 // 20000.
                                 const uint32_t offset =
                                     uint32_t(uint8_t(buffer[0])) << 24 | uint32_t(uint8_t(buffer[1])) << 16 |
                                     uint32_t(uint8_t(buffer[2])) << 8 | uint8_t(buffer[3]);
                                 // The 38 bytes and a key of at most 76 fit well within the
                                 // buffer.
                                 if (pread(fd, buffer, sizeof buffer, offset) > 0)
                                     ++sameCalls;
                             }
                             if (fd >= 0)
                                 close(fd);
                         }
                         closedir(dir);
                     }));
    }
    std::printf(
        "%zu cache entries listed: %.3f s; plain listing of %zu files (readdir + stat): %.3f s; ratio %.2f\n",
        listed, best[0], plain, best[1], best[0] / best[1]);
    std::printf(
        "the same five calls per entry in a C loop (%zu entries): %.3f s; listing / same calls = %.2f\n",
        sameCalls, best[2], best[0] / best[2]);
    return 0;
}
