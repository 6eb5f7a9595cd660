#pragma once
// The Recycle Bin as the shell shows it: its items, each with the place it was deleted from, and
// an item put back by its own Restore command. The shell gives an item in the bin a name of its
// own, and the file operation that put it there does not say which: the original path, and the
// names that were there before, tell the program's items from the others.
#include <shlobj.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ComObjects.h"

namespace platform::win {

struct BinItem {
    std::wstring name;         // its name in the bin: unique on Windows, the original name under Wine
    std::wstring realPath;     // where it lies now, when the shell tells (Windows does, Wine does not)
    std::wstring originalPath; // where it was deleted from
};

class RecycleBinFolder {
public:
    RecycleBinFolder();
    bool valid() const { return folder_.p != nullptr; }
    // How many items bear each name.
    std::map<std::wstring, int> nameCounts() const;
    // The items, with their original paths: all of them, or those whose name is in `names`.
    std::vector<BinItem> items() const;
    std::vector<BinItem> itemsNamed(const std::set<std::wstring>& names) const;
    // Puts the item back where it came from; false when the bin no longer holds it or the shell did
    // not restore it.
    bool restore(const BinItem& item) const;

private:
    ComScope com_;
    Released<IShellFolder2> folder_;

    template <typename Visit> void forEachItem(Visit visit) const;
    std::wstring parsingName(PCUITEMID_CHILD item) const;
    std::wstring originalPath(PCUITEMID_CHILD item) const;
    BinItem described(PCUITEMID_CHILD item) const;
    bool invokeRestore(PCUITEMID_CHILD item) const;
};

// The last part of a parsing name: the name itself when it has no folder.
std::wstring binItemName(const std::wstring& parsingName);

} // namespace platform::win
