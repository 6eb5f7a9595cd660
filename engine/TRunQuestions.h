#pragma once
// The shell's questions in a cleaning run that empties the bin after the erase: the erase's one
// question names the emptying as well (how many items go for good, how many of them were there
// before), and the emptying then takes that answer instead of asking again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Trash.h"

class TRunQuestions : public platform::ShellUi {
public:
    // `itemsInBin` counts what the bin holds now (-1: not known).
    TRunQuestions(platform::ShellUi& ui, std::function<int64_t()> itemsInBin);

    bool confirmMove(int files, const std::string& question) override;
    // The emptying's question: the erase's answer when it was asked, else the user's.
    bool confirm(const std::string& question) override;
    bool progress(int done, int total) override { return ui_.progress(done, total); }
    void keepAlive() override { ui_.keepAlive(); }
    void notice(const std::string& text) override { ui_.notice(text); }

    static std::string MoveThenEmptyQuestion(const std::string& moveQuestion, int files, int64_t before);

private:
    platform::ShellUi& ui_;
    std::function<int64_t()> itemsInBin_;
    std::optional<bool> answer_;
};
