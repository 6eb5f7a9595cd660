/*
 * Starts a program as a child process, feeds it text on standard input and hands back its exit
 * code and both output streams. runProgram does this over pipes with QProcess; outside Windows
 * ashvaleOnTerminal forks by hand, so that standard input can be a pseudo-terminal, and readAll
 * drains the descriptors together. In both, the status stays -1 until a normal exit is seen.
 */
#include "CliRun.h"

#include <QProcess>
#include <QStringList>

#include "platform/Paths.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

std::string ashvaleProgram() {
#ifdef _WIN32
    return platform::executableFolder() + "ashvale.exe"; // beside the test, as the build puts it
#else
    return ASHVALE_CLI;
#endif
}

namespace {

std::string outputText(const QByteArray& bytes) {
    std::string text = bytes.toStdString();
#ifdef _WIN32
    std::string lf;
    lf.reserve(text.size());
    // Drops a CR only when an LF follows it: "a\r\nb\r" becomes "a\nb\r".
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
    // The child sees the end of its input only now; one that reads to the end would otherwise keep
    // the unlimited wait below from returning.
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
        // In a run of spaces end equals start, so "a  b" gives two words and no empty one.
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

#ifndef _WIN32
namespace {

// Reads every open descriptor until each ends (a terminal's master ends with an error once the
// child has gone).
void readAll(std::vector<std::pair<int, std::string*>> sources) {
    char buffer[4096];
    while (!sources.empty()) {
        std::vector<pollfd> fds;
        for (const auto& [fd, text] : sources)
            fds.push_back({fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            return;
        // Goes from the last to the first, so that erasing source i leaves the lower indexes of
        // fds and sources in step.
        for (size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // A hang-up can come with bytes still unread, so a source is dropped only when read
            // itself gives nothing more.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
                sources[i].second->append(buffer, size_t(n));
            else
                sources.erase(sources.begin() + long(i));
        }
    }
}

} // namespace

CliRun ashvaleOnTerminal(const std::vector<std::string>& args, const std::string& input, bool errOnTerminal) {
    CliRun run;
    int master = -1, slave = -1, out[2], err[2];
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return run;
    const std::string program = ashvaleProgram();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setsid(); // the terminal becomes the child's own
        dup2(slave, 0);
        dup2(out[1], 1);
        dup2(errOnTerminal ? slave : err[1], 2);
        for (int fd : {master, slave, out[0], out[1], err[0], err[1]})
            close(fd);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held these write ends, the pipes would never report their end and readAll
    // would not return.
    for (int fd : {slave, out[1], err[1]})
        close(fd);
    const ssize_t typed = write(master, input.data(), input.size()); // a short write shows in the output
    (void)typed;
    std::string shown;
    std::vector<std::pair<int, std::string*>> sources{{out[0], &run.out}, {master, &shown}};
    if (!errOnTerminal)
        sources.push_back({err[0], &run.err});
    // Reading comes before waitpid: a child blocked on a full pipe would never exit.
    readAll(sources);
    int status = 0;
    waitpid(child, &status, 0);
    for (int fd : {master, out[0], err[0]})
        close(fd);
    // Otherwise what the terminal showed, such as the echo of the typed input, is dropped.
    if (errOnTerminal)
        run.err = shown;
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}
#endif
