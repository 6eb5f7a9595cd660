// Internet Explorer's history through IUrlHistoryStg2, where the system implements it.
#include <gtest/gtest.h>

#include <vector>

#include "SystemHistory.h"

// Reads the system's history, clears it and reads it again, expecting the second read to succeed
// with no entries. The first read also decides whether the test runs: NotImplemented skips it
// before anything is cleared.
TEST(WindowsHistory, InternetExplorersHistoryIsReadAndClearedWhereTheSystemHasIt) {
    std::vector<platform::StatUrl> entries;
    const platform::SystemHistoryStatus read = platform::readSystemHistory(entries);
    if (read == platform::SystemHistoryStatus::NotImplemented)
        GTEST_SKIP() << "not implemented by Wine";
    ASSERT_EQ(read, platform::SystemHistoryStatus::Done);
    ASSERT_EQ(platform::clearSystemHistory(), platform::SystemHistoryStatus::Done);
    // Emptied by hand, so that entries left from the first read cannot be mistaken for history
    // that survived the clearing.
    entries.clear();
    ASSERT_EQ(platform::readSystemHistory(entries), platform::SystemHistoryStatus::Done);
    EXPECT_TRUE(entries.empty());
}
