#pragma once
// What the user's running programs hold open, to keep a folder in use from being moved. On Linux:
// the files behind the descriptors and the working folder of each process the user may look at
// (/proc/PID/fd, /proc/PID/cwd). Windows lists no such thing: there the move of a file held open is
// refused by the system itself.
#include <string>
#include <vector>

namespace platform {

class OpenFiles {
public:
    struct Held {
        std::string path;
        std::string program;
    };
    // A snapshot of the processes running now, this one left out.
    static OpenFiles ofUser();
    static OpenFiles of(std::vector<Held> held);

    // The name of a program holding the folder or anything below it open; empty when none does.
    std::string programHolding(const std::string& folder) const;

private:
    std::vector<Held> held_; // by path
};

} // namespace platform
