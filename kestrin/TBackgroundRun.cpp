#include "TBackgroundRun.h"

#include <QThread>

TBackgroundRun::TBackgroundRun(QObject* parent) : QObject(parent) {}

void TBackgroundRun::Abandon() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        abandoned_ = true;
    }
    answered_.notify_all();
    if (thread_) {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
        done_ = nullptr;
    }
}

bool TBackgroundRun::Start(std::function<void()> work, std::function<void()> done) {
    if (thread_)
        return false;
    done_ = std::move(done);
    thread_ = QThread::create(std::move(work));
    // Queued: the thread object lives here, its end is told from the work's thread.
    connect(thread_, &QThread::finished, this, &TBackgroundRun::ended, Qt::QueuedConnection);
    thread_->start();
    return true;
}

void TBackgroundRun::ended() {
    if (!thread_)
        return;      // abandoned: the thread was waited for there
    thread_->wait(); // finished is told just before the thread returns
    delete thread_;
    thread_ = nullptr;
    if (std::function<void()> done = std::move(done_))
        done();
}

void TBackgroundRun::Post(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void TBackgroundRun::PostOnce(std::atomic<bool>& queued, std::function<void()> fn) {
    if (queued.exchange(true))
        return;
    Post([&queued, fn = std::move(fn)] {
        queued = false;
        fn();
    });
}

bool TBackgroundRun::onOwnThread() const {
    return QThread::currentThread() == thread();
}
