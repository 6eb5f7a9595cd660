#pragma once
// Runs a check in a child process with a private mount namespace, so a test can mount file systems
// without touching the machine's. The check returns 0 when it holds, or a number that says which
// part failed.
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr int kNoMountNamespace = 77;

inline int RunWithPrivateMounts(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kNoMountNamespace);
        _exit(check());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For a test body: skips with the reason when the kernel refuses the namespace, else expects 0.
#define EXPECT_HOLDS_WITH_PRIVATE_MOUNTS(check)                                                              \
    do {                                                                                                     \
        const int result_ = RunWithPrivateMounts(check);                                                     \
        if (result_ == kNoMountNamespace)                                                                    \
            GTEST_SKIP() << "the kernel refuses a private mount namespace here (unshare CLONE_NEWNS)";       \
        EXPECT_EQ(result_, 0) << "the check that failed, numbered in the test";                              \
    } while (0)
