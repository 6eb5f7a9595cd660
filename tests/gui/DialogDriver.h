#pragma once
// Acts on the next modal window a command opens, as a user would: a test queues the action, then
// runs the command, which blocks in the window's own event loop until the action closes it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Acts once a modal window that `accepts` takes is open; another modal window is left alone, for
// the action queued for it (two actions are often queued at once: a file dialog, then the message
// box that follows it, and either's timer may look first).
inline void WhenModalOpens(
    std::function<void(QWidget*)> act,
    std::function<bool(QWidget*)> accepts = [](QWidget*) { return true; }) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act, accepts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !accepts(modal))
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(5);
}

inline bool IsMessageBox(QWidget* w) {
    return qobject_cast<QMessageBox*>(w) != nullptr;
}

// Records a message box's caption and text, then presses the given button.
struct SeenMessage {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

inline void AnswerMessage(SeenMessage& seen, QMessageBox::StandardButton button) {
    WhenModalOpens(
        [&seen, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            seen = {box->windowTitle(), box->text(), box->icon()};
            box->button(button)->click();
        },
        IsMessageBox);
}

// Answers a message box, then the one that follows it.
inline void AnswerTwoMessages(SeenMessage& first, QMessageBox::StandardButton firstButton,
                              SeenMessage& second, QMessageBox::StandardButton secondButton) {
    WhenModalOpens(
        [&first, firstButton, &second, secondButton](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            first = {box->windowTitle(), box->text(), box->icon()};
            AnswerMessage(second, secondButton);
            box->button(firstButton)->click();
        },
        IsMessageBox);
}
