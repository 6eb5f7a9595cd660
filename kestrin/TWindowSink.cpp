#include "TWindowSink.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "TBackgroundRun.h"
#include "TLog.h"

TWindowSink::TWindowSink(QLabel* panel0, QLabel* panel1, QProgressBar* progress, TLog& log,
                         TBackgroundRun& run)
    : panels_{panel0, panel1}, progress_(progress), log_(log), run_(run) {
    texts_[0] = panel0->text();
    texts_[1] = panel1->text();
    maximum_ = progress->maximum();
    position_ = progress->value();
    paintTimer_.setInterval(kPaintIntervalMs);
    QObject::connect(&paintTimer_, &QTimer::timeout, &paintTimer_, [this] { Flush(); });
}

void TWindowSink::setStatusText(int panel, std::string_view text) {
    // The engine's stage texts (panel 0) are shown in the user's language where they are translated.
    const QString shown = panel == 0 ? QCoreApplication::translate("TScanSink", std::string(text).c_str())
                                     : QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (panel < 0 || panel > 1)
        return;
    std::lock_guard<std::mutex> hold(lock_);
    texts_[panel] = shown;
}

// A walk changes the bar's range once per folder: the figures are kept, and painted by Flush.
void TWindowSink::setProgressMax(int maximum) {
    std::lock_guard<std::mutex> hold(lock_);
    maximum_ = std::max(maximum, 0);
    position_ = 0;
}

void TWindowSink::setProgressPosition(int position) {
    std::lock_guard<std::mutex> hold(lock_);
    position_ = position;
}

void TWindowSink::advanceProgress(int steps) {
    std::lock_guard<std::mutex> hold(lock_);
    position_ += steps;
}

void TWindowSink::addLogLine(const std::string& text) {
    log_.AddLine(text, false);
}

// The rows found so far are shown before the question is.
bool TWindowSink::askZeroByteSearch() {
    if (!zeroByteQuestion)
        return false;
    return run_.Ask<bool>(
        [this] {
            Flush();
            return zeroByteQuestion();
        },
        false);
}

int TWindowSink::askUnusedDays() {
    if (!unusedDaysQuestion)
        return 0;
    return run_.Ask<int>(
        [this] {
            Flush();
            return unusedDaysQuestion();
        },
        0);
}

void TWindowSink::StartRun() {
    stop_ = false;
    Flush();
    paintTimer_.start();
}

void TWindowSink::EndRun() {
    paintTimer_.stop();
    Flush();
}

void TWindowSink::Flush() {
    if (beforePaint)
        beforePaint();
    QString texts[2];
    int maximum = 0, position = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        texts[0] = texts_[0];
        texts[1] = texts_[1];
        maximum = maximum_;
        position = position_;
    }
    for (int i = 0; i < 2; ++i)
        if (panels_[i]->text() != texts[i])
            panels_[i]->setText(texts[i]);
    if (progress_->maximum() != maximum)
        progress_->setMaximum(maximum);
    if (progress_->value() != std::min(position, maximum))
        progress_->setValue(std::min(position, maximum));
    if (maximum > 0)
        endBusyAnimation();
}

// The style animates a busy bar and stops only when it draws a bar with progress in it: an idle
// empty bar would go on being drawn sixty times a second. Its animation is the bar's child.
void TWindowSink::endBusyAnimation() {
    for (QAbstractAnimation* animation :
         progress_->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
        if (animation->state() == QAbstractAnimation::Running)
            delete animation; // the style forgets it, and starts a new one when busy again
}
