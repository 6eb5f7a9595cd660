#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Trash.h"

// Answers the shell's questions the way a test says, and remembers them.
class FakeShellUi : public platform::ShellUi {
public:
    explicit FakeShellUi(bool answer = true) : answer(answer) {}
    bool confirm(const std::string& question) override {
        questions.push_back(question);
        if (onConfirm)
            onConfirm();
        return answer;
    }
    void keepAlive() override { ++keepAliveCalls; }
    bool answer;
    int keepAliveCalls = 0;
    std::vector<std::string> questions;
    std::function<void()> onConfirm;
};
