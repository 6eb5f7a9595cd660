#pragma once
// Files a scan matched but kept on purpose, by why: removing them is what nobody wants.
#include <cstdint>
#include <string>

struct TPassedOver {
    int64_t documentLocks = 0;  // an editor's lock or owner file beside its document
    int64_t emptyMarkers = 0;   // an empty file that means something (in a work tree, __init__.py)
    int64_t freshTemporary = 0; // a temporary file changed in the last day or open in a program
    int64_t ownFiles = 0;       // this program's settings, log, journal and lock

    bool empty() const { return documentLocks + emptyMarkers + freshTemporary + ownFiles == 0; }
    // "Passed over 3 files kept on purpose: 1 lock of a document still there, 2 empty files that
    // mark something."; empty when nothing was passed over.
    std::string Text() const;
};
