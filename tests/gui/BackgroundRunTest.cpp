// Long work on its own thread: what it asks is answered on the window's thread, what follows it
// runs there too, and a window that goes away mid-question does not hang.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "TBackgroundRun.h"
#include "WaitFor.h"

namespace {

TEST(BackgroundRun, QuestionsAndTheEndRunOnTheWindowsThread) {
    TBackgroundRun run;
    QThread* const window = QThread::currentThread();
    QThread* askedOn = nullptr;
    QThread* workedOn = nullptr;
    int answerSeen = 0;
    bool endedOnWindow = false;
    bool ended = false;
    ASSERT_TRUE(run.Start(
        [&] {
            workedOn = QThread::currentThread();
            answerSeen = run.Ask<int>(
                [&] {
                    askedOn = QThread::currentThread();
                    return 42;
                },
                -1);
        },
        [&] {
            endedOnWindow = QThread::currentThread() == window;
            ended = true;
        }));
    EXPECT_FALSE(run.Start([] {}, [] {})); // one run at a time
    ASSERT_TRUE(WaitFor([&] { return ended; }));
    EXPECT_NE(workedOn, window);
    EXPECT_EQ(askedOn, window);
    EXPECT_EQ(answerSeen, 42);
    EXPECT_TRUE(endedOnWindow);
    EXPECT_FALSE(run.Running());
}

TEST(BackgroundRun, AbandonAnswersAWaitingQuestionWithItsDefault) {
    std::atomic<bool> asking{false};
    bool answer = true, followed = false, asked = false;
    {
        TBackgroundRun run;
        ASSERT_TRUE(run.Start(
            [&] {
                asking = true;
                answer = run.Ask<bool>(
                    [&] {
                        asked = true;
                        return true;
                    },
                    false);
            },
            [&] { followed = true; }));
        while (!asking) // the window's loop never runs: the question stays unanswered
            QThread::msleep(1);
        run.Abandon();
    }
    EXPECT_FALSE(answer);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(followed);
}

} // namespace
