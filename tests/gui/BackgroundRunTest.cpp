// Long work on its own thread: what it asks is answered on the window's thread, what follows it
// runs there too, and a window that goes away mid-question does not hang.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "TBackgroundRun.h"
#include "TWorkerShellUi.h"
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

namespace {

// The window's side of the shell as a test sees it: what progress reached it, and a Cancel.
struct WindowShell : platform::ShellUi {
    bool confirm(const std::string&) override { return true; }
    bool progress(int done, int total) override {
        lastDone = done;
        lastTotal = total;
        ++calls;
        return !cancelAt || done < cancelAt;
    }
    int lastDone = -1, lastTotal = -1, calls = 0;
    int cancelAt = 0; // 0: never
};

// Progress from the work reaches the window however often it is reported, its end always; a
// Cancel there stops the work at its next step.
TEST(BackgroundRun, ProgressCrossesToTheWindowAndACancelComesBack) {
    for (const bool cancel : {false, true}) {
        TBackgroundRun run;
        WindowShell window;
        window.cancelAt = cancel ? 100 : 0;
        TWorkerShellUi shell(window, run);
        std::atomic<int> stoppedAt{-1};
        bool ended = false;
        ASSERT_TRUE(run.Start(
            [&] {
                int i = 0;
                for (; i <= 100000; ++i)
                    if (!shell.progress(i, 100000))
                        break;
                stoppedAt = i;
            },
            [&] { ended = true; }));
        ASSERT_TRUE(WaitFor([&] { return ended; }));
        if (cancel) {
            EXPECT_LT(stoppedAt.load(), 100000); // the work saw the Cancel
        } else {
            EXPECT_EQ(window.lastDone, 100000); // the last step is never dropped
            EXPECT_EQ(window.lastTotal, 100000);
            EXPECT_LT(window.calls, 1000); // not one queued call per step
        }
    }
}

} // namespace
