#include "platform/ShellLink.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "DesktopEntry.h"
#include "LnkFile.h"
#include "Mounts.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace platform {
namespace {

// Little-endian reads that fail instead of reading past the end.
struct Reader {
    // A view, so the file's bytes must outlive the reader. Offsets in all methods count from the
    // start of the file.
    std::string_view bytes;
    bool u16(size_t at, uint32_t& v) const {
        // The second test catches an offset so large that adding to it wraps around to a small
        // number.
        if (at + 2 > bytes.size() || at + 2 < at)
            return false;
        // Without the uint8_t cast a byte of 0x80 or more could be sign-extended and fill the
        // upper bits with ones.
        v = uint8_t(bytes[at]) | uint32_t(uint8_t(bytes[at + 1])) << 8;
        return true;
    }
    bool u32(size_t at, uint32_t& v) const {
        if (at + 4 > bytes.size() || at + 4 < at)
            return false;
        v = uint8_t(bytes[at]) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
            uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
        return true;
    }
    // A NUL-terminated ANSI string inside [at, limit).
    bool ansi(size_t at, size_t limit, std::string& out) const {
        limit = std::min(limit, bytes.size());
        if (at >= limit)
            return false;
        size_t end = at;
        while (end < limit && bytes[end] != 0)
            ++end;
        // Reaching the limit without a NUL is a failure, and the output keeps its former value.
        // The bytes are otherwise copied as they are, with no code page conversion.
        if (end == limit)
            return false;
        out.assign(bytes.substr(at, end - at));
        return true;
    }
    // A NUL-terminated UTF-16LE string inside [at, limit), as UTF-8.
    bool unicode(size_t at, size_t limit, std::string& out) const {
        limit = std::min(limit, bytes.size());
        std::u16string text;
        // Both bytes of a unit must lie before the limit, so an odd last byte is ignored.
        for (size_t i = at; i + 1 < limit; i += 2) {
            char16_t c = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
            if (c == 0) {
                out = utf16ToUtf8(text);
                return true;
            }
            text += c;
        }
        return false;
    }
    static std::string utf16ToUtf8(const std::u16string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            uint32_t cp = text[i];
            // Two surrogates join into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The ++i consumes the second unit, which would otherwise be encoded
            // again.
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] < 0xE000)
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
            if (cp < 0x80) {
                out += char(cp);
            } else if (cp < 0x800) {
                // For example 0xE9 becomes C3 A9: the upper bits go into the lead byte, the low
                // six into the second.
                out += char(0xC0 | cp >> 6);
                out += char(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                out += char(0xE0 | cp >> 12);
                out += char(0x80 | ((cp >> 6) & 0x3F));
                out += char(0x80 | (cp & 0x3F));
            } else {
                out += char(0xF0 | cp >> 18);
                out += char(0x80 | ((cp >> 12) & 0x3F));
                out += char(0x80 | ((cp >> 6) & 0x3F));
                out += char(0x80 | (cp & 0x3F));
            }
        }
        return out;
    }
};

constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The first word of an Exec line, with the desktop entry's quoting and escapes undone.
std::string firstExecWord(std::string_view exec) {
    // Two layers of escaping need two passes: four backslashes in the file become two here, and
    // one after the quote parsing below.
    std::string unescaped; // string-level escapes first
    for (size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) {
            const char next = exec[++i];
            switch (next) {
            case 's':
                unescaped += ' ';
                break;
            case 'n':
                unescaped += '\n';
                break;
            case 't':
                unescaped += '\t';
                break;
            case 'r':
                unescaped += '\r';
                break;
            case '\\':
                unescaped += '\\';
                break;
            default: // left for the quote parsing: \" \` \$
                unescaped += '\\';
                unescaped += next;
            }
        } else {
            unescaped += exec[i];
        }
    }
    size_t i = unescaped.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    std::string word;
    // Inside quotes blanks belong to the word, so "/opt/my app/run" followed by %f gives /opt/my
    // app/run. Without a closing quote the rest of the line is taken.
    if (unescaped[i] == '"') {
        for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
            if (unescaped[i] == '\\' && i + 1 < unescaped.size())
                ++i;
            word += unescaped[i];
        }
        return word;
    }
    size_t end = unescaped.find(' ', i);
    return unescaped.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

} // namespace

std::optional<LnkTarget> parseLnk(std::string_view bytes) {
    Reader r{bytes};
    uint32_t headerSize = 0, flags = 0;
    // The size test comes before memcmp, which reads bytes 4 to 19 with no check of its own.
    if (!r.u32(0, headerSize) || headerSize != 0x4C || bytes.size() < 0x4C ||
        std::memcmp(bytes.data() + 4, kLinkClsid, 16) != 0 || !r.u32(0x14, flags))
        return std::nullopt;
    size_t at = 0x4C;
    if (flags & 0x1) { // LinkTargetIDList: skipped by its size
        uint32_t idListSize = 0;
        if (!r.u16(at, idListSize))
            return std::nullopt;
        // The size does not count its own two bytes: a list of 20 bytes puts LinkInfo at 76 + 22 =
        // 98.
        at += 2 + idListSize;
    }
    if (!(flags & 0x2) || (flags & 0x100))
        return std::nullopt; // without LinkInfo the target cannot be told reliably
    uint32_t infoSize = 0, infoHeaderSize = 0, infoFlags = 0, volumeOffset = 0, localOffset = 0,
             networkOffset = 0, suffixOffset = 0;
    // Offsets stored in LinkInfo count from its own start, hence the "at +" in each later read.
    // Its size must fit in the file, as it sets the limit for the strings.
    if (!r.u32(at, infoSize) || !r.u32(at + 4, infoHeaderSize) || !r.u32(at + 8, infoFlags) ||
        !r.u32(at + 12, volumeOffset) || !r.u32(at + 16, localOffset) || !r.u32(at + 20, networkOffset) ||
        !r.u32(at + 24, suffixOffset) || infoSize < infoHeaderSize || at + infoSize > bytes.size())
        return std::nullopt;
    const size_t limit = at + infoSize;
    LnkTarget target;
    std::string suffix;
    if (suffixOffset)
        r.ansi(at + suffixOffset, limit, suffix);
    // When both bits are set, the local path wins over the network name.
    if (infoFlags & 0x1) {
        uint32_t driveType = 0, localUnicode = 0;
        if (!r.u32(at + volumeOffset + 4, driveType))
            return std::nullopt;
        // The number is cast directly, so DriveType must keep its values 0 to 6 in step with the
        // file format.
        target.driveType = driveType <= 6 ? DriveType(driveType) : DriveType::Unknown;
        std::string base;
        // The Unicode offset at byte 28 exists just in the longer header; in a shorter one those
        // bytes are already other data. The ANSI string is the fallback.
        const bool haveUnicode = infoHeaderSize >= 0x24 && r.u32(at + 28, localUnicode) && localUnicode &&
                                 r.unicode(at + localUnicode, limit, base);
        if (!haveUnicode && !r.ansi(at + localOffset, limit, base))
            return std::nullopt;
        // Joined without a separator, unlike the network case: "C:\Docs\" and "a.txt" form
        // "C:\Docs\a.txt".
        target.windowsPath = base + suffix;
    } else if (infoFlags & 0x2) {
        uint32_t netNameOffset = 0;
        std::string netName;
        // The name's offset counts from the network block, not from LinkInfo, so both offsets are
        // added.
        if (!r.u32(at + networkOffset + 8, netNameOffset) ||
            !r.ansi(at + networkOffset + netNameOffset, limit, netName))
            return std::nullopt;
        // The share name gets a backslash before the suffix: "\\srv\share" and "docs\a.txt" form
        // "\\srv\share\docs\a.txt".
        target.windowsPath = netName + (suffix.empty() ? "" : "\\" + suffix);
        target.driveType = DriveType::Remote;
        target.network = true;
    } else {
        return std::nullopt;
    }
    if (target.windowsPath.empty())
        return std::nullopt;
    return target;
}

std::optional<std::string> parseDesktopEntryTarget(std::string_view text) {
    const DesktopEntry entry = DesktopEntry::parse(text);
    // A missing key reads as an empty string, which fails the tests below just like an unsuitable
    // value.
    auto valueOf = [&entry](std::string_view key) {
        const std::optional<DesktopEntry::Value> value = entry.find(key);
        return value ? value->text : std::string();
    };
    const std::string type = valueOf("Type"), url = valueOf("URL"), exec = valueOf("Exec");
    if (type == "Link" && url.starts_with("file://")) {
        std::string path = percentDecoded(std::string_view(url).substr(7));
        if (!path.starts_with('/')) { // file://host/path: only the local host
            size_t slash = path.find('/');
            if (slash == std::string::npos || path.substr(0, slash) != "localhost")
                return std::nullopt;
            path = path.substr(slash);
        }
        return path;
    }
    if (type == "Application") {
        // A bare program name would have to be searched for in PATH, so just an absolute path
        // counts as a target.
        std::string program = firstExecWord(exec);
        if (program.starts_with('/'))
            return program;
    }
    return std::nullopt;
}

std::string wineTargetPath(const std::string& linkPath, const std::string& windowsPath) {
    // Accepts a drive letter, a colon and a backslash; network and relative paths give an empty
    // result.
    if (windowsPath.size() < 3 || windowsPath[1] != ':' || windowsPath[2] != '\\' ||
        !std::isalpha(uint8_t(windowsPath[0])))
        return {};
    // The prefix is the nearest folder above the link that holds "dosdevices".
    std::string folder = linkPath.substr(0, linkPath.rfind('/'));
    while (!folder.empty()) {
        if (directoryExists(folder + "/dosdevices"))
            break;
        folder = folder.substr(0, folder.rfind('/'));
    }
    if (folder.empty())
        return {};
    // Wine names its drive links in lower case, as in "c:". For a link below /home/u/.wine whose
    // "c:" leads to drive_c, "C:\Docs\a.txt" becomes /home/u/.wine/drive_c/Docs/a.txt. Whether
    // that file exists is not tested.
    const std::string drive = folder + "/dosdevices/" + char(std::tolower(uint8_t(windowsPath[0]))) + ":";
    char resolved[PATH_MAX];
    if (!realpath(drive.c_str(), resolved))
        return {};
    std::string rest = windowsPath.substr(3);
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    std::string base = resolved;
    // A drive mapped to the root needs no further slash: "Z:\tmp\a" becomes "/tmp/a", not
    // "//tmp/a".
    return base == "/" ? "/" + rest : base + "/" + rest;
}

bool isShortcutName(std::string_view name) {
    auto endsWith = [&](std::string_view suffix) {
        // The name must be longer than the suffix, so a file called just ".lnk" is not a shortcut.
        return name.size() > suffix.size() &&
               equalsIgnoringAsciiCase(name.substr(name.size() - suffix.size()), suffix);
    };
    return endsWith(".lnk") || endsWith(".desktop");
}

namespace {
// Where removable media are mounted when they are plugged in.
bool isRemovableMediaPath(const std::string& path) {
    return path.starts_with("/media/") || path.starts_with("/run/media/") || path.starts_with("/mnt/");
}
} // namespace

// The drive type of the volume that holds `path`, or would hold it: a path on a removable medium
// that is not plugged in has no drive (the folder it would be mounted on is not its drive).
DriveType driveTypeOf(const std::string& path) {
    std::string existing = path;
    struct stat st;
    while (!existing.empty() && lstat(existing.c_str(), &st) != 0)
        existing = existing.substr(0, existing.rfind('/'));
    if (existing.empty())
        existing = "/";
    if (lstat(existing.c_str(), &st) != 0)
        return DriveType::Unknown;
    std::string text;
    // Without the mount table no mount is known: nothing is taken for a volume or its trash.
    (void)readWholeFile(SystemRoots{}.procMountInfo, text);
    const MountEntry* best = nullptr;
    std::vector<MountEntry> mounts = parseMountInfo(text);
    for (const MountEntry& m : mounts) {
        const bool covers =
            m.mountPoint == "/" || existing == m.mountPoint || existing.starts_with(m.mountPoint + "/");
        if (covers && (!best || m.mountPoint.size() >= best->mountPoint.size()))
            best = &m;
    }
    if (!best)
        return DriveType::Unknown;
    if (isRemovableMediaPath(path) && !isRemovableMediaPath(best->mountPoint + "/"))
        return DriveType::NoRootDir;
    return classifyMount(*best, SystemRoots{});
}

bool ShellLink::Load(const std::string& path) {
    // Both results are reset first, so a failed load leaves nothing from an earlier shortcut.
    target_.clear();
    driveType_ = DriveType::Fixed;
    struct stat st;
    // lstat examines the link itself; stat would follow it and fail on a broken link, whose target
    // is still wanted.
    if (lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        char buffer[PATH_MAX + 1];
        ssize_t n = readlink(path.c_str(), buffer, PATH_MAX);
        if (n <= 0)
            return false;
        // readlink adds no terminating NUL, so the length has to be passed.
        target_.assign(buffer, size_t(n));
        // For /home/u/links/a holding "../docs/b" this gives /home/u/docs/b. The path is
        // normalised as text alone, so the target need not exist.
        if (!target_.starts_with('/')) // relative to the link's own folder
            target_ = std::filesystem::path(path.substr(0, path.rfind('/') + 1) + target_).lexically_normal();
        return true;
    }
    // Anything over 1 MiB is refused before it is read into memory.
    if (!S_ISREG(st.st_mode) || st.st_size > 1 << 20)
        return false;
    std::string bytes;
    if (!readWholeFile(path, bytes))
        return false;
    std::string_view name(path);
    name = name.substr(name.rfind('/') + 1);
    if (name.size() > 4 && equalsIgnoringAsciiCase(name.substr(name.size() - 4), ".lnk")) {
        std::optional<LnkTarget> lnk = parseLnk(bytes);
        if (!lnk)
            return false;
        driveType_ = lnk->driveType;
        // A network target keeps its Remote type but gets no path, as a share name has no drive
        // letter to map. Load still succeeds.
        if (!lnk->network)
            target_ = wineTargetPath(path, lnk->windowsPath);
        return true;
    }
    // Any other regular file is tried as a desktop entry, whatever its name.
    std::optional<std::string> target = parseDesktopEntryTarget(bytes);
    if (!target)
        return bytes.find("[Desktop Entry]") != std::string::npos; // a launcher without a checkable target
    target_ = *target;
    return true;
}

} // namespace platform
