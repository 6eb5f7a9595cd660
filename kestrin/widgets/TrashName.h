#pragma once
// The bin's name as the user knows it on this system, for the windows' texts.
#include <QString>

#include "TextFormat.h"

inline QString TrashName() {
    return TrashNameText();
}
