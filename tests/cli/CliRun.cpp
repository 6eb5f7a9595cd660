#include "CliRun.h"

#include <QProcess>
#include <QStringList>

#include "platform/Paths.h"

namespace {

std::string ashvaleProgram() {
#ifdef _WIN32
    return platform::executableFolder() + "ashvale.exe"; // beside the test, as the build puts it
#else
    return ASHVALE_CLI;
#endif
}

std::string outputText(const QByteArray& bytes) {
    std::string text = bytes.toStdString();
#ifdef _WIN32
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    text.swap(lf);
#endif
    return text;
}

} // namespace

CliRun runProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input) {
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    QProcess process;
    process.start(QString::fromStdString(program), arguments);
    CliRun run;
    if (!process.waitForStarted(-1))
        return run;
    process.write(input.data(), qint64(input.size()));
    process.closeWriteChannel();
    process.waitForFinished(-1);
    run.out = outputText(process.readAllStandardOutput());
    run.err = outputText(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

CliRun ashvale(const std::vector<std::string>& args, const std::string& input) {
    return runProgram(ashvaleProgram(), args, input);
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}
