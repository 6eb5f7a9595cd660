#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Trash.h"

class QProgressDialog;

// The shell's questions as message boxes owned by a window, and its progress for long batches.
class TDialogShellUi : public platform::ShellUi {
public:
    // The progress text by default: "Moving files to the Trash...".
    explicit TDialogShellUi(QWidget* owner, QString progressText = {});
    ~TDialogShellUi() override;
    bool confirm(const std::string& question) override;
    bool progress(int done, int total) override;
    void keepAlive() override;
    void notice(const std::string& text) override;

    static constexpr int kLongBatch = 200;
    static constexpr int kEventsEveryMs = 20;

private:
    void makeProgress(int total);
    QPointer<QWidget> owner_;
    QString progressText_;
    std::unique_ptr<QProgressDialog> progress_;
    bool eventsDue() const;
    void handleEvents();
    QElapsedTimer sinceEvents_;
};
