#pragma once
// Runs the command line (or another program) as a child process and collects what it wrote.
#include <string>
#include <string_view>
#include <vector>

struct CliRun {
    int status = -1; // the exit code; -1 when it did not start or did not end normally
    std::string out;
    std::string err;
};

// The arguments go to the program as they are, no shell in between; input is written to its
// standard input, which is then closed. Windows line ends read as "\n".
CliRun runProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input = {});
// The command line under test.
std::string ashvaleProgram();
CliRun ashvale(const std::vector<std::string>& args, const std::string& input = {});
#ifndef _WIN32
// The same with standard input on a terminal (a pseudo-terminal the input is typed into), as a
// person runs it; with `errOnTerminal` standard error goes to that terminal too, and `err` holds
// what the terminal showed.
CliRun ashvaleOnTerminal(const std::vector<std::string>& args, const std::string& input,
                         bool errOnTerminal = false);
#endif

// "erase --from x" as {"erase", "--from", "x"}: for tables of arguments without spaces.
std::vector<std::string> Words(std::string_view text);
