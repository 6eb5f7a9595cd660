// The user's systemd manager runs the timer; systemctl is asked as a separate program, so nothing
// here depends on a systemd library.
#include "platform/WeeklyCleaning.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace platform {
namespace {

constexpr const char* kTimer = "ashvale-clean.timer";
// Applies to each wait on its own: start, finish and the wait after the kill can together hold the
// caller for about 30 seconds.
constexpr int kWaitMs = 10000;

// The defaults describe a program that did not run; systemctl returns them untouched after a
// failed start or a timeout.
struct Answer {
    bool ran = false;
    int exitCode = -1;
    std::string out, err;
};

Answer systemctl(const QStringList& args) {
    QProcess process;
    process.start("systemctl", QStringList{"--user"} + args);
    Answer answer;
    if (!process.waitForStarted(kWaitMs) || !process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
        return answer;
    }
    // A crash leaves ran false, although the output below is still collected.
    answer.ran = process.exitStatus() == QProcess::NormalExit;
    answer.exitCode = process.exitCode();
    // Trimmed so that the trailing newline does not spoil the comparison with "enabled".
    answer.out = process.readAllStandardOutput().trimmed().toStdString();
    answer.err = process.readAllStandardError().trimmed().toStdString();
    return answer;
}

} // namespace

WeeklyCleaningState weeklyCleaningState() {
    WeeklyCleaningState state;
    const Answer answer = systemctl({"is-enabled", kTimer});
    if (!answer.ran) {
        state.why = QCoreApplication::translate("WeeklyCleaning",
                                                "systemctl cannot be run: the weekly cleaning needs systemd")
                        .toStdString();
    } else if (answer.out == "enabled" || answer.out == "disabled") {
        state.available = true;
        state.on = answer.out == "enabled";
    } else if (answer.out == "not-found" || answer.err.find("No such file") != std::string::npos) {
        state.why = QCoreApplication::translate("WeeklyCleaning", "the timer %1 is not installed")
                        .arg(kTimer)
                        .toStdString();
    } else {
        state.why = QCoreApplication::translate("WeeklyCleaning", "no systemd user session").toStdString() +
                    (answer.err.empty() ? std::string() : ": " + answer.err);
    }
    return state;
}

Result setWeeklyCleaning(bool on) {
    const Answer answer = systemctl({on ? "enable" : "disable", "--now", kTimer});
    if (answer.ran && answer.exitCode == 0)
        return {};
    return Result::Failure(!answer.ran          ? "systemctl cannot be run"
                           : answer.err.empty() ? "systemctl failed"
                                                : answer.err);
}

} // namespace platform
