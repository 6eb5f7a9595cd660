#pragma once
// One command's options, parsed by QCommandLineParser. Arguments stay the bytes they were given:
// a path that is not valid UTF-8 must reach the engine exactly as typed.
#include <QCommandLineParser>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    // usage: the command's own line after "ashvale", e.g. "scan [options] FOLDER...".
    CommandLine(const std::string& usage, const std::string& description);

    void AddFlag(const QStringList& names, const QString& description);
    void AddValue(const QStringList& names, const QString& valueName, const QString& description);
    void AddPositional(const QString& name, const QString& description, const QString& syntax);

    // Empty when the command goes on; else the exit code: 0 after --help, 2 after a usage error
    // (reported on standard error with the usage line).
    std::optional<int> Parse(const std::vector<std::string>& args);
    int UsageError(const std::string& detail) const;
    // A command that asks first needs a terminal to read the answer from, unless --yes answers in
    // advance: from a pipe or a file, a question would hang or take whatever comes. Empty when it
    // may go on; else 2, said on standard error.
    std::optional<int> RefuseQuestionWithoutTerminal(bool yes) const;

    bool IsSet(const QString& name) const;
    std::string Value(const QString& name) const;
    std::vector<std::string> Positional() const;

private:
    std::string Raw(const QString& text) const;

    QCommandLineParser parser_;
    std::string usage_;
    std::map<QString, std::string> raw_; // each argument's text back to its bytes
};

// A text argument that may hold any bytes; reversible, so names outside UTF-8 survive the parser.
QString ArgumentText(const std::string& bytes);
