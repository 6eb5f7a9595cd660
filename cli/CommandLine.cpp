/*
 * Wraps Qt's command line parser so that file names keep their exact bytes: Parse turns each
 * argument into text and remembers the bytes it came from, and Value and Positional look those
 * bytes up again. Options must be added before Parse, whose empty result means carry on and whose
 * number is the exit code to return.
 */
#include "CommandLine.h"

#include <cstdio>

#include "platform/Terminal.h"

namespace {
// Bytes that are not UTF-8 stand as private-use characters U+F700 + byte while the parser works.
constexpr char16_t kByteEscape = 0xF700;
} // namespace

QString ArgumentText(const std::string& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Qt replaces invalid UTF-8 while decoding, so only a text that encodes back to the same bytes
    // is kept. Otherwise every byte of the argument is mapped, ASCII too: 0x61 becomes U+F761 and
    // 0xFF becomes U+F7FF.
    if (text.toUtf8() == QByteArray::fromStdString(bytes))
        return text;
    text.clear();
    for (unsigned char byte : bytes)
        text += QChar(char16_t(kByteEscape + byte));
    return text;
}

CommandLine::CommandLine(const std::string& usage, const std::string& description) : usage_(usage) {
    parser_.setApplicationDescription(QString::fromStdString(description));
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser_.addOption(QCommandLineOption({"h", "help"}, "This text."));
}

void CommandLine::AddFlag(const QStringList& names, const QString& description) {
    parser_.addOption(QCommandLineOption(names, description));
}

void CommandLine::AddValue(const QStringList& names, const QString& valueName, const QString& description) {
    parser_.addOption(QCommandLineOption(names, description, valueName));
}

void CommandLine::AddPositional(const QString& name, const QString& description, const QString& syntax) {
    parser_.addPositionalArgument(name, description, syntax);
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args) {
    QStringList list{QStringLiteral("ashvale")};
    for (const std::string& arg : args) {
        list << ArgumentText(arg);
        raw_[list.back()] = arg;
    }
    // Errors are reported before help is looked at, so --help beside an unknown option still ends
    // with 2.
    if (!parser_.parse(list))
        return UsageError(parser_.errorText().toStdString());
    if (parser_.isSet(QStringLiteral("help"))) {
        std::string help = parser_.helpText().toStdString();
        // The parser's usage line knows neither the program nor the command.
        if (help.starts_with("Usage: "))
            help.replace(0, help.find('\n'), "Usage: ashvale " + usage_);
        std::fputs(help.c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

int CommandLine::UsageError(const std::string& detail) const {
    std::fprintf(stderr, "ashvale: %s\nusage: ashvale %s\n", detail.c_str(), usage_.c_str());
    return 2;
}

std::optional<int> CommandLine::RefuseQuestionWithoutTerminal(bool yes) const {
    if (yes || platform::standardInputIsTerminal())
        return std::nullopt;
    return UsageError("standard input is not a terminal to answer on: give --yes");
}

bool CommandLine::IsSet(const QString& name) const {
    return parser_.isSet(name);
}

std::string CommandLine::Value(const QString& name) const {
    return Raw(parser_.value(name));
}

std::vector<std::string> CommandLine::Positional() const {
    std::vector<std::string> out;
    for (const QString& text : parser_.positionalArguments())
        out.push_back(Raw(text));
    return out;
}

std::string CommandLine::Raw(const QString& text) const {
    // A value cut out of a longer argument, such as `x` from `--config=x`, has no entry of its own
    // and is encoded as UTF-8 instead.
    auto it = raw_.find(text);
    return it != raw_.end() ? it->second : text.toStdString();
}
