#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Trash.h"

class QProgressDialog;

// The shell's questions as message boxes owned by a window, and its progress for long batches. It
// lives on the window's thread; work on a background run reaches it through TWorkerShellUi. The
// progress dialog is not modal (a modal one handles events from inside setValue): the window that
// started the work keeps its own commands off until the work ends.
class TDialogShellUi : public platform::ShellUi {
public:
    // The progress text by default: "Moving files to the Trash...".
    explicit TDialogShellUi(QWidget* owner, QString progressText = {});
    ~TDialogShellUi() override;
    bool confirm(const std::string& question) override;
    bool progress(int done, int total) override;
    void notice(const std::string& text) override;

    static constexpr int kLongBatch = 200;

private:
    void makeProgress(int total);
    QPointer<QWidget> owner_;
    QString progressText_;
    std::unique_ptr<QProgressDialog> progress_;
};
