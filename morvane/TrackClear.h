#pragma once
// The history plug-in's one export and the record it returns.
#include <cstddef>
#include <cstdint>

#include "platform/Windows.h"

#pragma pack(push, 1)
struct TrackClearResult {
    uint32_t ItemCount;   // items handed to the delete command; 0 on every failure
    uint32_t Reserved1;   // not written
    uint8_t Reserved2[8]; // zero
    uint8_t Succeeded;    // 1 success, 0 failure
    char Message[503];    // the failure, zero-terminated; all zero on success
};
#pragma pack(pop)

static_assert(sizeof(TrackClearResult) == 520);
static_assert(offsetof(TrackClearResult, Succeeded) == 16);
static_assert(offsetof(TrackClearResult, Message) == 17);

using TrackClearPlugInProc = TrackClearResult (*)(uint8_t CheckOnly);

extern "C" __attribute__((visibility("default"))) TrackClearResult TrackClearPlugIn(uint8_t CheckOnly);

// The shell hook installed around the delete command: presses Enter in the standard dialogs
// ("#32770") this process creates, and passes every notification on.
intptr_t ConfirmHook(int code, uintptr_t wParam, intptr_t lParam);
extern platform::HookHandle HookHandle;

inline constexpr size_t kMaxItems = 10;
