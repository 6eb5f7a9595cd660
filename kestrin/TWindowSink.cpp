/*
 * Holds a run's status texts and progress in memory and brings them to the widgets in batches. The
 * setters only store values; pump drops calls that come too soon, and otherwise flushes the values
 * and processes waiting events.
 */
#include "TWindowSink.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "TLog.h"

// Starts from what the widgets show, so a first Flush without new values changes nothing.
TWindowSink::TWindowSink(QLabel* panel0, QLabel* panel1, QProgressBar* progress, TLog& log)
    : panels_{panel0, panel1}, progress_(progress), log_(log) {
    texts_[0] = panel0->text();
    texts_[1] = panel1->text();
    maximum_ = progress->maximum();
    position_ = progress->value();
    sinceLastPump_.start();
}

void TWindowSink::setStatusText(int panel, std::string_view text) {
    if (panel == 1)
        texts_[1] = QString::fromUtf8(text.data(), qsizetype(text.size()));
    else if (panel == 0) // the engine's stage texts, in the user's language where they are translated
        texts_[0] = QCoreApplication::translate("TScanSink", std::string(text).c_str());
}

void TWindowSink::repaintStatus() {
    for (int i = 0; i < 2; ++i)
        panels_[i]->setText(texts_[i]);
}

// The bar is painted on the pump: a walk changes its range once per folder.
void TWindowSink::setProgressMax(int maximum) {
    maximum_ = std::max(maximum, 0);
    position_ = 0;
}

void TWindowSink::setProgressPosition(int position) {
    position_ = position;
}

void TWindowSink::advanceProgress(int steps) {
    position_ += steps;
}

void TWindowSink::addLogLine(const std::string& text) {
    log_.AddLine(text, false);
}

void TWindowSink::Flush() {
    if (beforePaint)
        beforePaint();
    repaintStatus();
    if (progress_->maximum() != maximum_)
        progress_->setMaximum(maximum_);
    // Steps may run past the maximum, and QProgressBar ignores a value out of range: 12 of 10 is
    // shown as 10.
    progress_->setValue(std::min(position_, maximum_));
}

void TWindowSink::pump() {
    if (!pumpNow_ && sinceLastPump_.elapsed() < kPumpIntervalMs)
        return;
    pumpNow_ = false;
    Flush();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Restarted after the events, so time spent in their handlers doesn't count towards the
    // interval.
    sinceLastPump_.restart();
}
