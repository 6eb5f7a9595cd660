// What a window reads on its own thread while a run changes it on another: the result rows, the
// reasons they point to and the log. Run under ThreadSanitizer by tools/test-threads, which reports
// any access the locks leave unordered.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TEngine.h"
#include "TLog.h"
#include "TempTree.h"

namespace {

constexpr int kRows = 20000;

TEST(SharedState, AViewReadsRowsWhileASearchAppendsThem) {
    TRowList<int> rows;
    std::thread search([&] {
        for (int i = 0; i < kRows; ++i)
            rows.append(i);
    });
    int seen = 0;
    bool inOrder = true;
    while (seen < kRows)
        rows.Read([&](const auto& listed) {
            seen = int(listed.size());
            inOrder = inOrder && (listed.empty() || listed.back() == seen - 1);
        });
    search.join();
    EXPECT_TRUE(inOrder);
}

TEST(SharedState, AViewReadsReasonsWhileASearchAddsThem) {
    TEngine k;
    std::thread search([&] {
        for (int i = 0; i < 300; ++i)
            (void)k.ReasonCode("*." + std::to_string(i)); // the code is read back below
    });
    std::string last;
    while (last != "*.299")
        last = k.ReasonText(300);
    search.join();
    EXPECT_EQ(k.ReasonText(1), "*.0");
}

TEST(SharedState, TheLogPageReadsLinesWhileARunLogsThem) {
    TempTree tree;
    TLog log(tree.path("AshvaleLog.log"));
    std::thread run([&] {
        for (int i = 0; i < 500; ++i)
            log.AddLine("line " + std::to_string(i), true);
    });
    std::vector<std::string> lines;
    while (lines.size() < 500)
        lines = log.Snapshot();
    run.join();
    EXPECT_EQ(lines.back(), "line 499");
}

} // namespace
