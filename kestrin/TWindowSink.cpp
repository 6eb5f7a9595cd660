#include "TWindowSink.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "TLog.h"

TWindowSink::TWindowSink(QLabel* panel0, QLabel* panel1, QProgressBar* progress, TLog& log)
    : panels_{panel0, panel1}, progress_(progress), log_(log) {
    texts_[0] = panel0->text();
    texts_[1] = panel1->text();
    maximum_ = progress->maximum();
    position_ = progress->value();
    sinceLastPump_.start();
}

void TWindowSink::setStatusText(int panel, std::string_view text) {
    if (panel == 0 || panel == 1)
        texts_[panel] = QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void TWindowSink::repaintStatus() {
    for (int i = 0; i < 2; ++i)
        panels_[i]->setText(texts_[i]);
}

void TWindowSink::setProgressMax(int maximum) {
    maximum_ = std::max(maximum, 0);
    position_ = 0;
    progress_->setMaximum(maximum_);
}

void TWindowSink::setProgressPosition(int position) {
    position_ = position;
    progress_->setValue(std::min(position_, maximum_));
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
    progress_->setValue(std::min(position_, maximum_));
}

void TWindowSink::pump() {
    if (!pumpNow_ && sinceLastPump_.elapsed() < kPumpIntervalMs)
        return;
    pumpNow_ = false;
    Flush();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastPump_.restart();
}
