#pragma once
// The history plug-in's one export; the record it returns is shared with the program.
#include <cstddef>
#include <cstdint>

#include "morvane/TrackClearRecord.h"
#include "platform/WindowList.h"

#ifdef _WIN32
#define MORVANE_EXPORT __declspec(dllexport)
#else
#define MORVANE_EXPORT __attribute__((visibility("default")))
#endif
extern "C" MORVANE_EXPORT TrackClearResult TrackClearPlugIn(uint8_t CheckOnly);

// The shell hook installed around the delete command: presses Enter in the standard dialogs
// ("#32770") this process creates, and passes every notification on.
intptr_t ConfirmHook(int code, uintptr_t wParam, intptr_t lParam);
extern platform::HookHandle HookHandle;

inline constexpr size_t kMaxItems = 10;
