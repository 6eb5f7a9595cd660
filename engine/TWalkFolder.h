#pragma once
// A folder on its way through a depth-first walk: read (or found unreadable) by whichever thread
// reads the tree, then told of, in the walk's order, on the walk's own thread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Files.h"

struct TWalkFolder {
    platform::DirectoryReader reader; // open and read; closed for a folder that could not be read
    std::string path;
    int depth = 0;
    size_t nextEntry = 0; // the reading side's place among the entries; the walk's side never looks
};

// What the reading side found, in the walk's order.
struct TWalkEvent {
    enum class Kind : uint8_t {
        Opened,   // the folder is open and read; its folders follow
        Finished, // every folder below it has been told of
        NotRead,  // a folder that could not be read, or lies too deep
    };
    Kind kind = Kind::Opened;
    TWalkFolder* folder = nullptr;
};
