#pragma once
// The bin's name as the user knows it on this system, for the windows' texts.
#include <QString>

#include "platform/Trash.h"

inline QString TrashName() {
    return QString::fromUtf8(platform::kTrashName.data(), qsizetype(platform::kTrashName.size()));
}
