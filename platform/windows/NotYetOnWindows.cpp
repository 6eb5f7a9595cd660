// The Recycle Bin comes to Windows with its own work: until then each call says it did nothing, so
// the programs run and report it instead of pretending.
#include <windows.h>

#include "WinText.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Trash.h"

namespace platform {

// --- Recycle Bin ---------------------------------------------------------------------------------

std::string trashFolderFor(const std::string&) {
    return {};
}

bool moveToTrash(const std::string&, std::string*) {
    return false;
}

// Nothing is moved: every item is reported as having no usable trash.
TrashBatchResult trashItems(const std::vector<TrashItem>& items, ShellUi&, const TrashMoveObserver&) {
    TrashBatchResult result;
    result.status.assign(items.size(), TrashStatus::NoTrash);
    result.duplicateOf.assign(items.size(), TrashBatchResult::kFirst);
    result.trashedAs.assign(items.size(), std::string());
    return result;
}

int trashFiles(const std::vector<std::string>&, ShellUi&) {
    return 0;
}

std::vector<std::string> existingTrashFolders() {
    return {};
}

EmptyTrashResult emptyTrashFolder(const std::string&) {
    return {};
}

EmptyTrashResult emptyTrash(ShellUi&, const std::vector<std::string>&) {
    return {};
}

TrashStatus probeForTrash(const TrashItem&) {
    return TrashStatus::NoTrash;
}

bool canTrashExclusively(const std::string&) {
    return false;
}

bool isUserTrashFolder(const std::string&) {
    return false;
}

TrashRestorer::TrashRestorer() = default;

RestoreStatus TrashRestorer::restore(const TrashedEntry&) const {
    return RestoreStatus::NotATrash;
}

} // namespace platform
