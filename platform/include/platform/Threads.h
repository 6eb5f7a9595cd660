#pragma once
// A thread started without exceptions: when the system has no thread to give, start() says so and
// the caller does the work another way, instead of the program ending.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&&) = delete;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Runs `work` on a new thread; false (and nothing runs) when none could be made.
    [[nodiscard]] bool start(std::function<void()> work);
    // Waits for the thread's end; nothing when none runs.
    void join();

    // For tests: the next `count` starts fail, as they do when the system is out of threads.
    static void failNextStartsForTests(int count);

private:
    struct State {
        std::function<void()> work;
        uintptr_t native = 0; // the system's handle
    };
    std::unique_ptr<State> state_; // where it is does not move while the thread runs
};

// The processors this process may run on (its affinity, not the machine's count): at least 1.
int usableProcessorCount();

} // namespace platform
