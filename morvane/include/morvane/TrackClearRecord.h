#pragma once
// The record the history plug-in returns to the program: one layout for both sides.
#include <cstddef>
#include <cstdint>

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

// The program's main window as the plug-in finds it, the way FindWindow does: by its window class
// and its caption. Plug-ins already installed look for exactly these: they never change, whatever
// the C++ class of the window is called.
inline constexpr const char* kMainWindowClass = "TForm1";
inline constexpr const char* kMainWindowCaption = "Veltrano Ashvale";
