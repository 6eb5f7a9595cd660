/*
 * Turns the counters of files kept on purpose into one sentence: the total first, then a part for
 * each counter above zero.
 */
#include "TPassedOver.h"

#include <vector>

namespace {

// Exactly 1 takes the singular form; the number itself is put in front here, so the texts passed
// in leave it out.
std::string counted(int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string TPassedOver::Text() const {
    if (empty())
        return {};
    std::vector<std::string> parts;
    if (documentLocks > 0)
        parts.push_back(
            counted(documentLocks, "lock of a document still there", "locks of documents still there"));
    if (emptyMarkers > 0)
        parts.push_back(
            counted(emptyMarkers, "empty file that marks something", "empty files that mark something"));
    if (freshTemporary > 0)
        parts.push_back(counted(freshTemporary, "temporary file in use or changed today",
                                "temporary files in use or changed today"));
    if (ownFiles > 0)
        parts.push_back(counted(ownFiles, "file of this program's own", "files of this program's own"));
    // The total adds up all the counters, so a new counter belongs in this sum, in empty() and
    // among the parts above.
    std::string text = "Passed over " +
                       counted(documentLocks + emptyMarkers + freshTemporary + ownFiles, "file", "files") +
                       " kept on purpose: ";
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : ", ") + parts[i];
    return text + ".";
}
