#pragma once
// Long work (a scan, a cleaning run, statistics, a restore) on a thread of its own: the window's
// event loop goes on and is never entered from inside the work, so a second click cannot arrive in
// the middle of it. What the work hands the window (a question, a progress step) runs on the
// window's thread through a queued call; a question's answer comes back the same way.
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

class TBackgroundRun : public QObject {
    Q_OBJECT
public:
    explicit TBackgroundRun(QObject* parent = nullptr);
    ~TBackgroundRun() override { Abandon(); }
    // At the end of the window's life: waits for the work to end, answering each question it asks
    // from then on with its default; what was to follow it does not run. The work is told to stop
    // by its own flags first.
    void Abandon();

    // Runs work on a new thread, then `done` on this object's thread. False while work runs.
    [[nodiscard]] bool Start(std::function<void()> work, std::function<void()> done);
    bool Running() const { return thread_ != nullptr; }

    // From the work: `question` runs on this object's thread and its answer comes back; `otherwise`
    // when the run is being abandoned. On this object's own thread the question runs at once.
    template <typename T> T Ask(const std::function<T()>& question, T otherwise);
    // From the work: fn runs on this object's thread soon; the work goes on meanwhile.
    void Post(std::function<void()> fn);
    // The same for reports that only the latest counts of (progress): while one call is queued,
    // another is not; `queued` is the flag that says so, cleared just before fn runs.
    void PostOnce(std::atomic<bool>& queued, std::function<void()> fn);

private:
    bool onOwnThread() const;
    void ended();

    QThread* thread_ = nullptr;
    std::function<void()> done_;
    std::mutex lock_;
    std::condition_variable answered_;
    bool abandoned_ = false;
};

template <typename T> T TBackgroundRun::Ask(const std::function<T()>& question, T otherwise) {
    if (onOwnThread())
        return question();
    auto answer = std::make_shared<std::optional<T>>();
    Post([this, question, answer] {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (abandoned_)
                return;
        }
        T given = question(); // a dialog of the window, outside the lock
        std::lock_guard<std::mutex> hold(lock_);
        *answer = std::move(given);
        answered_.notify_all();
    });
    std::unique_lock<std::mutex> hold(lock_);
    answered_.wait(hold, [&] { return answer->has_value() || abandoned_; });
    return answer->has_value() ? std::move(**answer) : otherwise;
}
