#pragma once
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/Trash.h"

// The shell's questions on the terminal: "y" or "yes" agrees; --yes answers them all in advance.
class TerminalShellUi : public platform::ShellUi {
public:
    explicit TerminalShellUi(bool assumeYes) : assumeYes_(assumeYes) {}
    bool confirm(const std::string& question) override {
        if (assumeYes_)
            return true;
        std::fprintf(stderr, "%s [y/N] ", question.c_str());
        std::fflush(stderr);
        std::string answer;
        if (!std::getline(std::cin, answer))
            return false;
        return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
    }

    void notice(const std::string& text) override { std::fprintf(stderr, "ashvale: %s\n", text.c_str()); }

private:
    bool assumeYes_;
};
