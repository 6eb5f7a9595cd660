/*
 * Runs a std::function on a POSIX thread: start first waits for the previous run to end, and the
 * destructor waits for the work to return.
 */
#include "platform/Threads.h"

#include <atomic>
#include <pthread.h>

namespace platform {
namespace {

std::atomic<int> failingStarts{0};

void* runWork(void* argument) {
    (*static_cast<std::function<void()>*>(argument))();
    return nullptr;
}

} // namespace

static_assert(sizeof(pthread_t) <= sizeof(uintptr_t));

Thread::~Thread() {
    join();
}

Thread::Thread(Thread&& other) noexcept : state_(std::move(other.state_)) {}

bool Thread::start(std::function<void()> work) {
    join();
    int failing = failingStarts.load();
    // A lost exchange reloads failing and tries again, so racing starts each use up one count.
    while (failing > 0 && !failingStarts.compare_exchange_weak(failing, failing - 1)) {
    }
    if (failing > 0)
        return false;
    auto state = std::make_unique<State>();
    state->work = std::move(work);
    pthread_t id{};
    if (pthread_create(&id, nullptr, runWork, &state->work) != 0)
        return false;
    state->native = id;
    // The thread keeps a pointer into the heap State, which stays valid when its unique_ptr moves.
    state_ = std::move(state);
    return true;
}

void Thread::join() {
    if (!state_)
        return;
    pthread_join(pthread_t(state_->native), nullptr);
    state_.reset();
}

void Thread::failNextStartsForTests(int count) {
    failingStarts = count;
}

} // namespace platform
