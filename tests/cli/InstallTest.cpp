#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "BrowserFixtures.h"
#include "TempTree.h"
#include "XdgFolders.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// status is the exit code, or -1 when the pipe could not be opened or the command did not exit
// normally, so comparing it with 0 catches those cases too.
struct Shell {
    int status;
    std::string out;
};

Shell run(const std::string& command) {
    Shell result{-1, {}};
    // The redirection stands at the end of the line, so in a chain such as "cd x && cpack" it
    // covers the last command alone.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    // The pipe is drained before pclose: closing it while the command still writes would end that
    // command early and change its status.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Keeps spaces and $ in a path from the shell. The path itself must hold no single quote, which
// would end the quoting.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// "command -v" is built into the shell that popen starts, so the lookup depends on no further
// program.
bool hasProgram(const char* name) {
    return run(std::string("command -v ") + name).status == 0;
}

} // namespace

// A Linux install: programs in bin that run without LD_LIBRARY_PATH, private libraries and the
// plug-in in lib/ashvale, and the desktop files that validate.
TEST(Install, PrefixHoldsARunnableProgramAndItsDesktopFiles) {
    TempTree prefix;
    const std::string p = prefix.root();
    const Shell install = run("cmake --install " + quoted(ASHVALE_BUILD_DIR) + " --prefix " + quoted(p));
    ASSERT_EQ(install.status, 0) << install.out;
    std::vector<std::string> binaries;
    for (const auto& entry : std::filesystem::directory_iterator(p + "/bin"))
        binaries.push_back(entry.path().filename());
    std::sort(binaries.begin(), binaries.end());
    EXPECT_EQ(binaries, (std::vector<std::string>{"Kestrin", "ashvale"})); // nothing else lands in bin
    const std::string libdir = p + "/" + ASHVALE_PRIVATE_LIBDIR + "/";
    for (const std::string& file :
         {libdir + "libMorvane.so", libdir + "libAshvalePlatform.so",
          p + "/share/applications/org.ashvale.Kestrin.desktop",
          p + "/share/metainfo/org.ashvale.Kestrin.metainfo.xml",
          p + "/share/icons/hicolor/scalable/apps/org.ashvale.Kestrin.svg",
          p + "/share/man/man1/ashvale.1.gz", p + "/share/man/man1/Kestrin.1.gz",
          p + "/share/bash-completion/completions/ashvale", p + "/share/doc/ashvale/manual.html",
          p + "/share/doc/ashvale/copyright", p + "/share/doc/ashvale/changelog.gz",
          p + "/share/ashvale/translations/ashvale.ts"})
        EXPECT_TRUE(platform::fileExists(file)) << file;

    const Shell version = run("env -u LD_LIBRARY_PATH " + quoted(p + "/bin/ashvale") + " --version");
    EXPECT_EQ(version.status, 0) << version.out;
    // Kestrin answers these without a display.
    for (const char* option : {"--version", "--help"}) {
        const Shell engine = run("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH " +
                                 quoted(p + "/bin/Kestrin") + " " + option);
        EXPECT_EQ(engine.status, 0) << option << ": " << engine.out;
        EXPECT_NE(engine.out.find(option == std::string("--version") ? "Kestrin " : "Usage: "),
                  std::string::npos)
            << engine.out;
    }
    const Shell libraries =
        run("env -u LD_LIBRARY_PATH LD_TRACE_LOADED_OBJECTS=1 " + quoted(p + "/bin/Kestrin"));
    EXPECT_NE(libraries.out.find(p + "/bin/../" + ASHVALE_PRIVATE_LIBDIR + "/libAshvalePlatform.so"),
              std::string::npos)
        << libraries.out;
    EXPECT_EQ(libraries.out.find("not found"), std::string::npos) << libraries.out;

    // The installed program finds its plug-in in the private library folder: history clears.
    FirefoxFixture firefox = MakeFirefoxProfile("install.default");
    AddFirefoxVisit(firefox, "https://example.org/", "Example", 1700000000);
    const Shell clear =
        run("env -u LD_LIBRARY_PATH " + quoted(p + "/bin/ashvale") + " traces clear history --yes");
    EXPECT_EQ(clear.status, 0) << clear.out;
    EXPECT_EQ(CountRows(firefox.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);

    // The weekly cleaning is there to switch on, and runs the installed command.
    const std::string service = ReadWholeFile(p + "/lib/systemd/user/ashvale-clean.service");
    EXPECT_NE(service.find("ExecStart=" + p + "/bin/ashvale clean --yes --quiet\n"), std::string::npos)
        << service;
    // Installing must not make Kestrin the program that opens every folder; "Open with" still offers
    // it through Exec's %F.
    const std::string desktop = ReadWholeFile(p + "/share/applications/org.ashvale.Kestrin.desktop");
    EXPECT_EQ(desktop.find("inode/directory"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Exec=Kestrin %F"), std::string::npos) << desktop;
    if (hasProgram("desktop-file-validate")) {
        const Shell valid =
            run("desktop-file-validate " + quoted(p + "/share/applications/org.ashvale.Kestrin.desktop"));
        EXPECT_EQ(valid.status, 0) << valid.out;
        EXPECT_EQ(valid.out.find("error"), std::string::npos) << valid.out;
    }
    if (hasProgram("appstreamcli")) {
        const Shell valid = run("appstreamcli validate --no-net " +
                                quoted(p + "/share/metainfo/org.ashvale.Kestrin.metainfo.xml"));
        EXPECT_EQ(valid.status, 0) << valid.out;
    }
}

// The Debian package as a distribution would take it: lintian finds no error and no warning.
// (apt-get install lintian; skipped without it.)
TEST(Package, LintianFindsNoErrorOrWarning) {
    if (!hasProgram("lintian") || !hasProgram("cpack") || !hasProgram("dpkg-shlibdeps"))
        GTEST_SKIP() << "lintian, cpack or dpkg-dev is not installed";
    TempTree out;
    // cpack is started in the temporary folder so that the package lands there, where the loop
    // below looks for it, and the build folder is only named for its configuration.
    const Shell pack = run("cd " + quoted(out.root()) + " && cpack -G DEB --config " +
                           quoted(std::string(ASHVALE_BUILD_DIR) + "/CPackConfig.cmake"));
    ASSERT_EQ(pack.status, 0) << pack.out;
    std::string deb;
    for (const auto& entry : std::filesystem::directory_iterator(out.root()))
        if (entry.path().extension() == ".deb")
            deb = entry.path();
    // cpack can report success and still leave no package in this folder; lintian would then be
    // run on an empty name.
    ASSERT_FALSE(deb.empty()) << pack.out;
    // The package is built as it stands in the build folder, not stripped and signed by a
    // distribution: the tags of that kind are not the package's own.
    const Shell lintian = run("lintian --fail-on error,warning --no-tag-display-limit '" + deb + "'");
    EXPECT_EQ(lintian.status, 0) << lintian.out;
    // Lintian starts a finding with its severity letter, so the text is searched as well as the
    // status.
    EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
    EXPECT_EQ(lintian.out.find("W: "), std::string::npos) << lintian.out;
}

// Beside the program when its plug-in sits beside it; the user's XDG folders otherwise.
TEST(Install, SettingsAndLogFollowWhereTheProgramRuns) {
    TempTree tree;
    // The platform functions take and return folders with a closing slash, and the comparisons
    // below are exact, so the slash has to be here.
    const std::string portable = tree.folder("portable") + "/";
    tree.file("portable/libMorvane.so");
    const std::string installed = tree.folder("usr/bin") + "/";
    // Here the plug-in stands in the library folder next to bin, not in bin itself. That
    // difference alone decides between the two results below.
    tree.file("usr/" + std::string(ASHVALE_PRIVATE_LIBDIR) + "/libMorvane.so");
    const platform::ProgramDataFolders beside = platform::programDataFolders(portable);
    EXPECT_EQ(beside.settings, portable);
    EXPECT_EQ(beside.log, portable);
    EXPECT_EQ(platform::privateLibraryFolder(portable), portable);
    const platform::ProgramDataFolders xdg = platform::programDataFolders(installed);
    EXPECT_EQ(xdg.settings, platform::xdgConfigHome() + "/ashvale/");
    EXPECT_EQ(xdg.log, platform::xdgStateHome() + "/ashvale/");
    // Checked by opening the way to the file rather than by comparing text, so the folder may be
    // spelled with or without "..".
    EXPECT_TRUE(platform::fileExists(platform::privateLibraryFolder(installed) + "libMorvane.so"));
}

// Completion offers each command exactly the options its --help lists.
TEST(Install, BashCompletionOffersEachCommandItsOwnOptions) {
    if (!hasProgram("bash"))
        GTEST_SKIP() << "no bash";
    // The two helpers of the bash-completion package the script uses, as plain stand-ins.
    TempTree tree;
    // The driver plays the part of bash at the moment Tab is pressed. For "scan -" it sets
    // COMP_WORDS to (ashvale scan -) and COMP_CWORD to 2, so cur is "-" and prev is "scan", then
    // prints what _ashvale left in COMPREPLY. The stream is a temporary, closed at the end of the
    // statement, so the script is complete before bash reads it.
    const std::string driver = tree.path("complete.sh");
    std::ofstream(driver)
        << "_init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]};"
           " words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; }\n"
           "_filedir() { :; }\n"
           "source \"$1\"; shift\n"
           "COMP_WORDS=(ashvale \"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
           "_ashvale; printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
    const std::string completion = std::string(ASHVALE_SOURCE_DIR) + "/data/ashvale.bash-completion";
    auto offered = [&](const std::string& words) {
        // words goes in unquoted on purpose: the shell has to split "traces list -" into three
        // arguments.
        return run("bash " + quoted(driver) + " " + quoted(completion) + " " + words).out;
    };
    auto helpOptions = [](const std::string& command) {
        const Shell help = run(std::string(ASHVALE_CLI) + " " + command + " --help");
        std::set<std::string> options;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            // An option line is indented and its first visible character is a dash; headings and
            // wrapped descriptions fail one of the two tests.
            const size_t dash = line.find_first_not_of(' ');
            if (dash == std::string::npos || dash == 0 || line[dash] != '-')
                continue;
            // Cuts the option at the first space, comma or "<". In "  --json  text" dash is 2 and
            // the next space is at 8, which leaves the 6 characters "--json". If the option ends
            // the line, the length is far too large and substr stops at the end.
            std::string option = line.substr(dash, line.find_first_of(" ,<", dash) - dash);
            // "-h, --help" would be cut to "-h", while the completion offers the long form.
            if (line.compare(dash, 4, "-h, ") == 0)
                option = "--help";
            options.insert(option);
        }
        std::string sorted;
        for (const std::string& option : options)
            sorted += option + "\n";
        return sorted;
    };
    for (const char* command : {"scan", "erase", "clean", "empty-trash", "restore", "drives", "stats"})
        EXPECT_EQ(offered(std::string(command) + " -"), helpOptions(command)) << command;
    EXPECT_EQ(offered("traces list -"), "--help\n--json\n");
    EXPECT_EQ(offered("traces clear -"), "--help\n--skip-unreadable\n--yes\n");
    // A word without a dash completes the kinds of traces, narrowed to those that begin with it;
    // history is a kind too but does not start with c.
    EXPECT_EQ(offered("traces clear c"), "cache\ncookies\n");
}
