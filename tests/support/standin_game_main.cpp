// A stand-in for the game: copied into a test's game folder as "rocksndiamonds", it does what the
// file "standin.txt" beside it says and records what it saw. Plain C++ so that it starts quickly.
//
// standin.txt, one directive a line:
//   record PATH    where to write what it saw (arguments, folder, pid, sounds/music, file, series,
//                  the session bus address of its environment)
//   read PATH      a file whose text goes into the record
//   stdout TEXT    a line to print in place of the built-in dump (repeatable)
//   dump TEXT      a line the built-in dump prints after its own, as a game of another version would
//                  (repeatable)
//   stderr TEXT    a line to write on standard error (repeatable)
//   exit N         the exit code (default 0)
//   crash          end by a signal
//   wait MS        wait up to MS milliseconds (to be killed meanwhile)
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string selfFolder()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path(buffer, length > 0 ? size_t(length) : 0);
    return path.substr(0, path.rfind('/') + 1);
}

std::string readFile(const std::string &path, bool *found = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    if (found)
        *found = bool(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isFolder(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The uncommented last_level_series: line's value.
std::string currentSeries(const std::string &setup)
{
    std::istringstream lines(setup);
    std::string line;
    const std::string key = "last_level_series:";
    while (std::getline(lines, line))
        if (line.compare(0, key.size(), key) == 0) {
            std::string value = line.substr(key.size());
            const auto first = value.find_first_not_of(" \t");
            const auto last = value.find_last_not_of(" \t\r");
            return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
        }
    return {};
}

// What a game of today writes back after a session: its own header, the current series, then the
// series it has seen, one history line each.
void rewriteLevelSetup(const std::string &path)
{
    bool found = false;
    const std::string setup = readFile(path, &found);
    if (!found)
        return;
    const std::string series = currentSeries(setup);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "# rocksndiamonds level setup\n"
        << "file_identifier:                      LEVELSETUP_FILE\n\n"
        << "last_level_series:                    " << series << "\n"
        << "last_level_series.history.01:         " << series << "\n"
        << "last_level_series.history.02:         classic_boulderdash\n";
}

void printDump(const std::string &command, const std::vector<std::string> &extra)
{
    const bool artwork = command.find("graphicsinfo") != std::string::npos
                         || command.find("soundsinfo") != std::string::npos
                         || command.find("musicinfo") != std::string::npos;
    if (artwork)
        std::cout << "name:                                 Classic Set\n"
                  << "sort_priority:                        100\n";
    std::cout << "# " << command << "\n";
    for (int i = 0; i < 5; ++i)
        std::cout << "# token_" << i << ".frames:                      " << i + 1 << "\n";
    for (const std::string &line : extra)
        std::cout << line << "\n";
}

}

int main(int argc, char **argv)
{
    const std::string folder = selfFolder();
    std::vector<std::string> stdoutLines, stderrLines, dumpLines;
    std::string recordPath, readPath;
    int exitCode = 0, waitMs = 0;
    bool crash = false;
    std::istringstream config(readFile(folder + "standin.txt"));
    for (std::string line; std::getline(config, line);) {
        const auto blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (word == "record") recordPath = rest;
        else if (word == "read") readPath = rest;
        else if (word == "stdout") stdoutLines.push_back(rest);
        else if (word == "stderr") stderrLines.push_back(rest);
        else if (word == "dump") dumpLines.push_back(rest);
        else if (word == "exit") exitCode = std::atoi(rest.c_str());
        else if (word == "crash") crash = true;
        else if (word == "wait") waitMs = std::atoi(rest.c_str());
    }

    const char *home = std::getenv("HOME");
    const std::string setupPath = std::string(home ? home : "") + "/.rocksndiamonds/levelsetup.conf";
    // A session's setup is written before the start is recorded: tests kill the game once it has
    // recorded its start, and a kill inside this write would leave the setup cut short.
    if (argc == 1)
        rewriteLevelSetup(setupPath);
    if (!recordPath.empty()) {
        char cwd[4096] = {};
        if (!getcwd(cwd, sizeof cwd))
            cwd[0] = 0;
        std::ofstream record(recordPath + ".part", std::ios::binary);
        for (int i = 1; i < argc; ++i)
            record << "arg=" << argv[i] << "\n";
        record << "cwd=" << cwd << "\n"
               << "pid=" << getpid() << "\n"
               << "sounds=" << isFolder(folder + "sounds") << "\n"
               << "music=" << isFolder(folder + "music") << "\n"
               << "series=" << currentSeries(readFile(setupPath)) << "\n";
        if (const char *bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            record << "bus=" << bus << "\n";
        if (!readPath.empty()) {
            bool found = false;
            const std::string text = readFile(readPath, &found);
            record << "file=" << (found ? "" : "<missing>") << "\n" << text;
        }
        record.close();
        std::rename((recordPath + ".part").c_str(), recordPath.c_str());
    }

    if (argc >= 3 && std::string(argv[1]) == "-e") {
        if (stdoutLines.empty())
            printDump(argv[2], dumpLines);
    }
    for (const std::string &line : stdoutLines)
        std::cout << line << "\n";
    for (const std::string &line : stderrLines)
        std::cerr << line << "\n";
    std::cout.flush();
    std::cerr.flush();

    for (int waited = 0; waited < waitMs; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (crash) {
        std::signal(SIGABRT, SIG_DFL);
        std::raise(SIGABRT);
    }
    return exitCode;
}
