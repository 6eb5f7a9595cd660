#include "TWorkerShellUi.h"

#include "TBackgroundRun.h"

bool TWorkerShellUi::confirm(const std::string& question) {
    return run_.Ask<bool>([this, question] { return window_.confirm(question); }, false);
}

bool TWorkerShellUi::confirmMove(int files, const std::string& question) {
    return run_.Ask<bool>([this, files, question] { return window_.confirmMove(files, question); }, false);
}

bool TWorkerShellUi::progress(int done, int total) {
    done_ = done;
    total_ = total;
    const auto now = std::chrono::steady_clock::now();
    if (done != total && now - lastPost_ < kProgressEvery)
        return !canceled_;
    lastPost_ = now;
    run_.PostOnce(progressQueued_, [this] {
        if (!window_.progress(done_, total_))
            canceled_ = true;
    });
    return !canceled_;
}

void TWorkerShellUi::notice(const std::string& text) {
    run_.Post([this, text] { window_.notice(text); });
}
