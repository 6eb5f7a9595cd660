#include "TWindowSink.h"

#include <QAbstractAnimation>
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
    progress_->setValue(std::min(position_, maximum_));
    if (maximum_ > 0)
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

void TWindowSink::pump() {
    if (!pumpNow_ && sinceLastPump_.elapsed() < kPumpIntervalMs)
        return;
    pumpNow_ = false;
    Flush();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastPump_.restart();
}
