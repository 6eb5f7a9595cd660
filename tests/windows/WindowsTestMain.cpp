// Test entry point under Wine: each program runs its tests in an environment of its own.
#include <gtest/gtest.h>

#include "TempTree.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string home = IsolateTestEnvironment();
    const int result = RUN_ALL_TESTS();
    RemoveTestEnvironment(home);
    return result;
}
