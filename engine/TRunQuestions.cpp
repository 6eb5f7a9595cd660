/*
 * Merges the question about moving files to the bin with the one about emptying it afterwards, so
 * the user answers once. Asking about the move counts the bin, builds the wording and keeps the
 * reply in answer_. A later confirm returns that reply, a no as well as a yes, and goes to ui_
 * only when none is kept.
 */
#include "TRunQuestions.h"

#include <QCoreApplication>

#include "TextFormat.h"

TRunQuestions::TRunQuestions(platform::ShellUi& ui, std::function<int64_t()> itemsInBin)
    : ui_(ui), itemsInBin_(std::move(itemsInBin)) {}

// The move's own question, its question mark dropped, goes first: "Move 3 files to the Trash and
// then ...".
std::string TRunQuestions::MoveThenEmptyQuestion(const std::string& moveQuestion, int files, int64_t before) {
    // This text is filled in last, so a "%2" in its own wording stays as written.
    QString move = QString::fromStdString(moveQuestion).trimmed();
    if (move.endsWith('?'))
        move = move.chopped(1).trimmed();
    const QString bin = TrashNameText();
    const int64_t total = before + files;
    // An unknown count is tested first, since total is then meaningless. One file into an empty
    // bin gives total 1 and "the 1 item"; 3 files joining 2 give "all 5 items (2 of them from
    // before)".
    const char* text =
        before < 0
            ? QT_TRANSLATE_NOOP("TRunQuestions",
                                "%1 and then permanently delete everything in the %2? This cannot be undone.")
        : total == 1
            ? QT_TRANSLATE_NOOP("TRunQuestions",
                                "%1 and then permanently delete the 1 item in the %2? This cannot be undone.")
        : before == 0
            ? QT_TRANSLATE_NOOP(
                  "TRunQuestions",
                  "%1 and then permanently delete all %3 items in the %2? This cannot be undone.")
            : QT_TRANSLATE_NOOP("TRunQuestions", "%1 and then permanently delete all %3 items in the %2 (%4 "
                                                 "of them from before)? This cannot be undone.");
    // Not every form names every number: the markers are replaced, not filled by arg().
    return QCoreApplication::translate("TRunQuestions", text)
        .replace("%4", QString::number(before))
        .replace("%3", QString::number(total))
        .replace("%2", bin)
        .replace("%1", move)
        .toStdString();
}

bool TRunQuestions::confirmMove(int files, const std::string& question) {
    answer_ = ui_.confirm(MoveThenEmptyQuestion(question, files, itemsInBin_()));
    return *answer_;
}

bool TRunQuestions::confirm(const std::string& question) {
    return answer_ ? *answer_ : ui_.confirm(question);
}
