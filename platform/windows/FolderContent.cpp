// Deleting a folder's content for good, each entry opened below its folder's handle: a link (a
// reparse point) goes itself and is never followed, and a folder on another volume is not entered.
#include "FolderContent.h"

#include "platform/Files.h"

namespace platform {
namespace {

constexpr int kMaxFolderDepth = 64;

// Whether everything inside is gone. Windows deletes an emptied folder by its handle as it deletes
// a file.
bool emptyFolder(const DirectoryReader& folder, int depth) {
    bool empty = true;
    for (const DirectoryReader::Entry& entry : folder.entries()) {
        if (entry.kind == EntryKind::Directory) {
            DirectoryReader below;
            const bool emptied = depth < kMaxFolderDepth && below.openEntry(folder, entry, true) &&
                                 emptyFolder(below, depth + 1);
            below.close();
            if (!emptied) {
                empty = false;
                continue;
            }
        }
        if (removeFileBelow(folder.fd(), std::string(entry.name)) == RemoveResult::Failed)
            empty = false;
    }
    return empty;
}

} // namespace

bool removeFolderContent(const std::string& path) {
    DirectoryReader folder;
    return folder.openWithoutLinks(path) && emptyFolder(folder, 0);
}

} // namespace platform
