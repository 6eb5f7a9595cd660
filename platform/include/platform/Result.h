#pragma once
// What a fallible call of the platform or the engine gives back: success, or why not, as the
// system's error code (errno on Linux, the Windows error code; 0 when the failure is not the
// system's) and a text a user can read. A result is always looked at: the type is [[nodiscard]].
#include <string>
#include <utility>

namespace platform {

class [[nodiscard]] Result {
public:
    Result() = default; // success
    static Result Failure(std::string text, int code = 0) {
        Result failed;
        failed.failed_ = true;
        failed.text_ = std::move(text);
        failed.code_ = code;
        return failed;
    }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    int code() const { return code_; }
    const std::string& text() const { return text_; } // empty on success

private:
    bool failed_ = false;
    int code_ = 0;
    std::string text_;
};

} // namespace platform
