#pragma once
// Junk types whose name alone does not make a file junk: a look at the file itself decides.
#include <string_view>

#include "platform/Files.h"

enum class TJunkGuard {
    None,
    ClosedSwapFile, // an editor's swap file, junk only once no process has it open
    CoreDump,       // "core" and "core.*": junk only when the file is an ELF core dump
};

// The check a junk type's pattern asks for, whichever row holds it.
TJunkGuard JunkGuardOf(std::string_view pattern);
// Whether the entry `name` of the open folder is junk by the check.
bool PassesJunkGuard(TJunkGuard guard, const platform::DirectoryReader& folder, std::string_view name);
// The first bytes of a file are those of an ELF core dump (type ET_CORE, either byte order).
bool IsElfCoreDump(std::string_view head);
// Whether `name` is the lock or owner file an editor keeps beside the document `document` while it
// is open: LibreOffice's ".~lock.NAME#" (and "~lock.NAME#"), Office's "~$NAME", whose first one or
// two characters stand for the document's first ones.
bool IsLockOf(std::string_view name, std::string_view document);
// Whether `name` is such a lock of a document that is still in its folder: never junk, as removing
// it lets a second editor open the document over the first one's work.
bool LocksADocumentBeside(const platform::DirectoryReader& folder, std::string_view name);
// Whether an empty file's name says it marks something: a Python package (__init__.py, py.typed),
// a folder kept in version control (.gitkeep, .keep), a media folder hidden from galleries
// (.nomedia), a lock (*.lock).
bool IsMeaningfulEmptyFile(std::string_view name);
// Whether the temporary folder's entry belongs to a running session: the display server's locks
// (.X0-lock), its socket folders (.X11-unix, .ICE-unix, ...), systemd's private folders, the ssh
// and gpg agents' folders.
bool IsLiveSessionFile(std::string_view name);
bool IsLiveSessionFolder(std::string_view name);
