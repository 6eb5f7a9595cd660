#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TRowPath.h"

namespace {

std::string TextOf(size_t length, char fill) {
    std::string text(length, fill);
    if (length > 0)
        text.back() = '!';
    return text;
}

// Short texts share blocks; long ones, up to past what two bytes can count, get one of their own.
TEST(TRowPath, KeepsEveryLengthWhole) {
    for (const size_t length : {size_t(0), size_t(1), size_t(2), size_t(511), size_t(512), size_t(513),
                                size_t(4090), size_t(0xFFFE), size_t(0xFFFF), size_t(70000)}) {
        SCOPED_TRACE(length);
        const std::string text = TextOf(length, 'p');
        const TRowPath path(text);
        EXPECT_EQ(path.size(), length);
        EXPECT_EQ(path.view(), text);
        EXPECT_EQ(path.c_str()[length], '\0');
        EXPECT_EQ(path.empty(), length == 0);
    }
}

// Copies share the text, and a path outlives the others of its block, whichever goes first.
TEST(TRowPath, CopiesAndMovesOutliveTheirSources) {
    std::vector<TRowPath> made;
    for (int i = 0; i < 500; ++i) // several blocks
        made.emplace_back("/home/user/.cache/thumbnails/large/" + std::to_string(i) + ".png");
    std::vector<TRowPath> kept;
    for (size_t i = 0; i < made.size(); i += 7)
        kept.push_back(made[i]);
    TRowPath moved = std::move(made[3]);
    TRowPath assigned;
    assigned = made[499];
    const TRowPath& same = assigned;
    assigned = same;
    made.clear();
    for (size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(kept[k].view(), "/home/user/.cache/thumbnails/large/" + std::to_string(k * 7) + ".png");
    EXPECT_EQ(moved.view(), "/home/user/.cache/thumbnails/large/3.png");
    EXPECT_EQ(assigned.view(), "/home/user/.cache/thumbnails/large/499.png");
    moved = TRowPath(TextOf(600, 'q'));
    EXPECT_EQ(moved.view(), TextOf(600, 'q'));
}

// A scan makes rows on its thread while the window makes and drops others.
TEST(TRowPath, ThreadsMakeAndDropPathsAtOnce) {
    constexpr int kEach = 20000;
    std::vector<TRowPath> made[2];
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i) {
                made[t].emplace_back("/t" + std::to_string(t) + "/" + std::to_string(i));
                if (i % 3 == 0)
                    made[t].pop_back();
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 2; ++t) {
        std::vector<std::string> expected;
        for (int i = 0; i < kEach; ++i)
            if (i % 3 != 0)
                expected.push_back("/t" + std::to_string(t) + "/" + std::to_string(i));
        ASSERT_EQ(made[t].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(made[t][i].view(), expected[i]);
    }
}

} // namespace
