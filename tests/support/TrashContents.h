#pragma once
// What a trash folder holds, as its info files record it: for each entry still in files/, the
// original path its info file names. An info file left without its entry names nothing.
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "TempTree.h"
#include "platform/Files.h"
#include "platform/Trash.h"

inline std::map<std::string, std::string> TrashedByPath(const std::string& trash) {
    std::map<std::string, std::string> recorded; // original path -> trash name
    const std::string info = trash + "/info";
    if (!platform::directoryExists(info))
        return recorded;
    for (const auto& entry : std::filesystem::directory_iterator(info)) {
        const std::string name = entry.path().filename().string();
        const std::string trashName = name.substr(0, name.size() - std::string(".trashinfo").size());
        const std::string text = ReadWholeFile(entry.path().string());
        const size_t at = text.find("\nPath=");
        if (at != std::string::npos && platform::fileExists(trash + "/files/" + trashName))
            recorded[platform::decodeTrashPath(text.substr(at + 6, text.find('\n', at + 6) - at - 6))] =
                trashName;
    }
    return recorded;
}

// How many entries a folder holds (0 when it cannot be read).
inline size_t EntriesIn(const std::string& folder) {
    std::error_code error;
    auto it = std::filesystem::directory_iterator(folder, error);
    return error ? 0 : size_t(std::distance(it, std::filesystem::directory_iterator()));
}
