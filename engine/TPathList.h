#pragma once
// Lists of paths between `ashvale scan` and `ashvale erase`. One path per line is readable and safe
// only when a name cannot break a line: a name's control characters and backslashes are written
// escaped (C style: \n \t \r \\ \xNN) and read back exactly. On Windows no name holds either, and
// a line is the path as it stands. NUL-ended paths carry any byte as it
// is, and may carry the device and inode the scan saw ("path NUL dev:ino NUL").
#include "platform/Result.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TPathListForm { Lines, NulEnded, NulEndedWithIdentity };

struct TListedPath {
    std::string path;
    uint64_t device = 0; // with the inode, the entry the scan listed; 0: not given
    uint64_t inode = 0;
};

// The path as one line writes it: control characters and backslashes escaped.
std::string EscapedPathLine(std::string_view path);
// "dev:ino", as the identity form writes it.
std::string IdentityText(uint64_t device, uint64_t inode);

// Reads a whole list; on a line that is not a path in its form, a failure naming the line and why. Line lists
// take only absolute paths and no TAB fields; "\n" or "\r\n" ends a line (a lone CR is refused, as every
// control character); empty lines and scan's totals line are skipped.
platform::Result ParsePathList(std::string_view text, TPathListForm form, std::vector<TListedPath>& paths);
