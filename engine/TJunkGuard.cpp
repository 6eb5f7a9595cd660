/*
 * Decides whether a file that looks like junk by its name may go, from that name, the folder
 * around it or the file's first bytes. JunkGuardOf turns a pattern's text into a check, and
 * PassesJunkGuard later runs that check on one entry of an open folder. LocksADocumentBeside holds
 * a lock-like name against the folder's files through IsLockOf. The remaining tests look at a name
 * alone. No state is kept between calls.
 */
#include "TJunkGuard.h"

#include "TextFormat.h"

#include <array>

TJunkGuard JunkGuardOf(std::string_view pattern) {
    const std::string upper = UpperCase(pattern);
    // The whole pattern is compared, in any letter case: "core.*" asks for a check, "*.core" gets
    // None.
    if (upper == ".*.SWP" || upper == ".*.SWO")
        return TJunkGuard::ClosedSwapFile;
    if (upper == "CORE" || upper == "CORE.*")
        return TJunkGuard::CoreDump;
    return TJunkGuard::None;
}

bool IsElfCoreDump(std::string_view head) {
    constexpr size_t kTypeOffset = 16; // e_type, after the 16 bytes of e_ident
    constexpr unsigned kCoreType = 4;  // ET_CORE
    // 18 bytes are needed because head[17] is read below. The literal is split because E is a hex
    // digit and would be taken into the \x escape.
    if (head.size() < kTypeOffset + 2 || !head.starts_with("\x7f"
                                                           "ELF"))
        return false;
    // Unsigned, since a byte from 0x80 up in a signed char would turn negative and spoil the
    // combined value.
    const auto low = static_cast<unsigned char>(head[kTypeOffset]);
    const auto high = static_cast<unsigned char>(head[kTypeOffset + 1]);
    switch (head[5]) { // EI_DATA: the byte order
    case 1:
        // Bytes 04 00 give 4 | 0 << 8 = 4; in the other order, 00 04 gives the same 4 below.
        return (low | high << 8) == kCoreType;
    case 2:
        return (high | low << 8) == kCoreType;
    default:
        return false;
    }
}

bool IsLockOf(std::string_view name, std::string_view document) {
    if (document.empty() || document == name)
        return false;
    // The exact length leaves room for nothing but prefix, document and "#": ".~lock.a.odt#" is 7
    // + 5 + 1 = 13 characters.
    for (std::string_view prefix : {".~lock.", "~lock."})
        if (name.size() == prefix.size() + document.size() + 1 && name.starts_with(prefix) &&
            name.ends_with('#') && name.substr(prefix.size(), document.size()) == document)
            return true;
    if (!name.starts_with("~$"))
        return false;
    const std::string_view rest = name.substr(2);
    // "~$port.docx" leaves 9 characters, so "report.docx" with 11 still fits; equal lengths cover
    // a name put whole after the "~$".
    return !rest.empty() && document.size() >= rest.size() && document.size() <= rest.size() + 2 &&
           document.ends_with(rest);
}

bool LocksADocumentBeside(const platform::DirectoryReader& folder, std::string_view name) {
    // A name without a lock's prefix is turned away before the folder's entries are gone through.
    if (!name.starts_with(".~lock.") && !name.starts_with("~lock.") && !name.starts_with("~$"))
        return false;
    for (const auto& entry : folder.entries())
        if (entry.kind == platform::EntryKind::File && IsLockOf(name, entry.name))
            return true;
    return false;
}

bool PassesJunkGuard(TJunkGuard guard, const platform::DirectoryReader& folder, std::string_view name) {
    switch (guard) {
    case TJunkGuard::None:
        return true;
    case TJunkGuard::ClosedSwapFile:
        return !folder.isOpenElsewhere(name);
    case TJunkGuard::CoreDump: {
        char head[18];
        // The view covers only the count readStart returns, so a file shorter than 18 bytes fails
        // the size test and is not junk.
        return IsElfCoreDump(std::string_view(head, folder.readStart(name, head, sizeof head)));
    }
    }
    return false;
}

bool IsMeaningfulEmptyFile(std::string_view name) {
    const std::string upper = UpperCase(name);
    for (std::string_view marker : {"__INIT__.PY", "PY.TYPED", ".GITKEEP", ".KEEP", ".NOMEDIA"})
        if (upper == marker)
            return true;
    // A name that is just ".lock" has 5 characters and does not count.
    return upper.size() > 5 && upper.ends_with(".LOCK");
}

bool IsLiveSessionFile(std::string_view name) {
    return name.starts_with(".X") && name.ends_with("-lock");
}

bool IsLiveSessionFolder(std::string_view name) {
    constexpr std::array<std::string_view, 5> sockets{".X11-unix", ".ICE-unix", ".XIM-unix", ".font-unix",
                                                      ".Test-unix"};
    for (std::string_view folder : sockets)
        if (name == folder)
            return true;
    // These names end in a part that differs from session to session, so only their start is
    // compared.
    for (std::string_view prefix : {"systemd-private-", "ssh-", "gpg-"})
        if (name.starts_with(prefix))
            return true;
    return false;
}
