#include "TRunQuestions.h"

TRunQuestions::TRunQuestions(platform::ShellUi& ui, std::function<int64_t()> itemsInBin)
    : ui_(ui), itemsInBin_(std::move(itemsInBin)) {}

std::string TRunQuestions::MoveThenEmptyQuestion(const std::string& moveQuestion, int files, int64_t before) {
    const std::string bin(platform::kTrashName);
    std::string question = moveQuestion;
    if (!question.empty() && question.back() == '?')
        question.pop_back();
    if (before < 0)
        return question + " and then permanently delete everything in the " + bin +
               "? This cannot be undone.";
    const int64_t total = before + files;
    question += " and then permanently delete " +
                (total == 1 ? std::string("the 1 item") : "all " + std::to_string(total) + " items") +
                " in the " + bin;
    if (before > 0)
        question += " (" + std::to_string(before) + " of them from before)";
    return question + "? This cannot be undone.";
}

bool TRunQuestions::confirmMove(int files, const std::string& question) {
    answer_ = ui_.confirm(MoveThenEmptyQuestion(question, files, itemsInBin_()));
    return *answer_;
}

bool TRunQuestions::confirm(const std::string& question) {
    return answer_ ? *answer_ : ui_.confirm(question);
}
