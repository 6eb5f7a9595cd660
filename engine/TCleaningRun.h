#pragma once
// The cleaning run: the stages the options ask for (erase, empty folders, Trash, each trace
// category), run in order, each reporting the line a window or the command line shows. The texts
// go through the translator; the counts are what was done.
#include <cstdint>
#include <string>
#include <vector>

#include "TRunQuestions.h"
#include "TTools.h"

class TEngine;
class TLog;
namespace platform {
class ShellUi;
}

enum class TCleaningStage {
    Erase,
    RemoveEmptyFolders,
    EmptyTrash,
    Cache,
    Cookies,
    History,
    TypedUrls,
    RecentDocs,
    RunList,
    SiteData
};

class TCleaningRun {
public:
    TCleaningRun(TEngine& engine, TLog& log, platform::ShellUi& shellUi, TTraceSources traces);

    // The stages the options ask for, in running order: the erase always, the empty folders before
    // the Trash is emptied (although the options list them the other way), then the traces.
    std::vector<TCleaningStage> Stages() const;
    static std::string StartText(TCleaningStage stage);
    // Runs the stage and returns its line.
    std::string Run(TCleaningStage stage);
    // What the stage would do, changing nothing: for a run that only shows what it would do.
    std::string Preview(TCleaningStage stage);

    // One category listed and every row of it deleted after the question, as a stage does it.
    static TTraceClearing ClearTraces(TTools& tools, platform::ShellUi& shellUi, TLog& log);

    int Ticked = 0;        // rows ticked when the erase began
    int64_t Moved = 0;     // files this run moved to the Trash
    bool Declined = false; // the erase's confirmation was answered No
    int FoldersRemoved = 0;
    bool TrashEmptied = false;  // the Trash was emptied after the erase: its files cannot come back
    bool LeftSomething = false; // a stage was declined or kept some of what it was asked to remove

private:
    std::string erase();
    bool emptiesBin() const;
    std::string clearCategory(int category, const char* doneText);

    TEngine& engine_;
    TLog& log_;
    platform::ShellUi& shellUi_;
    TRunQuestions binQuestions_; // the erase and the emptying, when the run does both
    TTraceSources traces_;
};
