// Times a program from its start to the end of its first painting, read from an Xvfb framebuffer file.
// Usage: first_paint_probe FRAMEBUFFER QUIET_MS TIMEOUT_MS IDLE_MS PROGRAM [ARGUMENT...]
// Prints, on one line: the milliseconds from the start to the last change of the screen that was
// followed by QUIET_MS without one; the processor time (user and system) the program had used by
// then, in ms; the threads it had at its first painting, and the most it had at once until then; when
// IDLE_MS is above 0, what the settled window then costs over IDLE_MS: processor ms per second and
// wake-ups (context switches of all its threads) per second; last, the processor time it had used by
// the end of that first painting, in ms. With $FIRST_PAINT_PROBE_THREADS naming a file, the idle cost
// of each thread goes into it, one line a thread: name, ms/s, wake-ups/s. With $FIRST_PAINT_PROBE_CHANGES
// naming a file, each change of the screen until the window settled goes into it, one line a look: ms,
// its box (x,y wxh) and the program's processor ms by then; a window manager's frame shows there
// apart from the program's own painting. A change within a small box
// is a blinking caret or the pointer's new shape, not painting. Ends the program after.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// Wider or higher than a pointer shape.
constexpr int PointerBox = 64;

// Xvfb's framebuffer file: an XWD header, a colour map, then rows of 32-bit pixels.
struct Framebuffer {
    const uint32_t *pixels = nullptr;
    int width = 0, height = 0, wordsPerRow = 0;
};

uint32_t bigEndianField(const unsigned char *header, int index)
{
    const unsigned char *b = header + 4 * index;
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

bool mapFramebuffer(const char *path, Framebuffer &fb)
{
    const int fd = open(path, O_RDONLY);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_size < 100)
        return false;
    void *map = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (map == MAP_FAILED)
        return false;
    const auto *header = static_cast<const unsigned char *>(map);
    const uint32_t headerSize = bigEndianField(header, 0), bitsPerPixel = bigEndianField(header, 11);
    const uint32_t bytesPerLine = bigEndianField(header, 12), colours = bigEndianField(header, 19);
    fb.width = int(bigEndianField(header, 4));
    fb.height = int(bigEndianField(header, 5));
    fb.wordsPerRow = int(bytesPerLine / 4);
    const size_t offset = headerSize + colours * 12;
    const size_t end = offset + size_t(bytesPerLine) * size_t(fb.height);
    if (bitsPerPixel != 32 || offset % 4 != 0 || end > size_t(info.st_size))
        return false;
    fb.pixels = reinterpret_cast<const uint32_t *>(header + offset);
    return true;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool exited(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

std::string procPath(pid_t child, const std::string &thread = {})
{
    return "/proc/" + std::to_string(child) + (thread.empty() ? "" : "/task/" + thread);
}

// User and system time of the whole process, or of one thread of it, in ms.
double processorMs(pid_t child, const std::string &thread = {})
{
    std::ifstream in(procPath(child, thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command's name, which may hold blanks: state is field 3, utime 14, stime 15.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int number = 3; fields >> field; ++number) {
        if (number == 14)
            user = std::stoull(field);
        if (number == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The thread ids of the process.
std::vector<std::string> threadsOf(pid_t child)
{
    std::vector<std::string> ids;
    DIR *dir = opendir(("/proc/" + std::to_string(child) + "/task").c_str());
    if (!dir)
        return ids;
    while (const dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ids.emplace_back(entry->d_name);
    closedir(dir);
    return ids;
}

// Processor time of the process in ms, to the microsecond where the threads' run times tell it: their
// sum, unless threads that ended already took more than the whole process's clock-tick count shows.
double preciseProcessorMs(pid_t child)
{
    double threadsMs = 0;
    for (const std::string &id : threadsOf(child)) {
        std::ifstream in("/proc/" + std::to_string(child) + "/task/" + id + "/schedstat");
        unsigned long long runNs = 0;
        if (in >> runNs)
            threadsMs += double(runNs) / 1e6;
    }
    return std::max(threadsMs, processorMs(child));
}

// Context switches of one thread, voluntary (it went to sleep) and not (it was put off the processor).
long long wakeUps(pid_t child, const std::string &thread)
{
    std::ifstream in(procPath(child, thread) + "/status");
    std::string line;
    long long total = 0;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            total += std::stoll(line.substr(line.find(':') + 1));
    return total;
}

struct ThreadCost {
    std::string name;
    double processorMs = 0;
    long long wakeUps = 0;
};

std::vector<std::pair<std::string, ThreadCost>> threadCosts(pid_t child)
{
    std::vector<std::pair<std::string, ThreadCost>> costs;
    for (const std::string &id : threadsOf(child)) {
        std::ifstream in(procPath(child, id) + "/comm");
        ThreadCost cost;
        std::getline(in, cost.name);
        std::replace(cost.name.begin(), cost.name.end(), ' ', '_');
        cost.processorMs = processorMs(child, id);
        cost.wakeUps = wakeUps(child, id);
        costs.emplace_back(id, cost);
    }
    return costs;
}

long long wakeUps(pid_t child)
{
    long long total = 0;
    for (const auto &[id, cost] : threadCosts(child))
        total += cost.wakeUps;
    return total;
}

// Each thread's cost between two looks, per second; a thread that began in between counts from zero.
void writeThreadCosts(const char *path, const std::vector<std::pair<std::string, ThreadCost>> &before,
                      const std::vector<std::pair<std::string, ThreadCost>> &after, double ms)
{
    FILE *out = std::fopen(path, "w");
    if (!out)
        return;
    for (const auto &[id, cost] : after) {
        ThreadCost start;
        for (const auto &[earlierId, earlier] : before)
            if (earlierId == id)
                start = earlier;
        std::fprintf(out, "%s %.2f %.2f\n", cost.name.c_str(), (cost.processorMs - start.processorMs) * 1000.0 / ms,
                     double(cost.wakeUps - start.wakeUps) * 1000.0 / ms);
    }
    std::fclose(out);
}

void stop(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (exited(child))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s FRAMEBUFFER QUIET_MS TIMEOUT_MS IDLE_MS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const double quietMs = std::atof(argv[2]), timeoutMs = std::atof(argv[3]), idleMs = std::atof(argv[4]);
    Framebuffer fb;
    if (!mapFramebuffer(argv[1], fb)) {
        std::fprintf(stderr, "%s is no 32-bit Xvfb framebuffer file\n", argv[1]);
        return 2;
    }
    const size_t words = size_t(fb.wordsPerRow) * size_t(fb.height);
    std::vector<uint32_t> seen(fb.pixels, fb.pixels + words);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::perror(argv[5]);
        return 2;
    }
    double lastPaint = -1, settledCpu = -1, paintCpu = -1;
    size_t threadsAtFirstPaint = 0, mostThreads = 0;
    bool settled = false, ended = false;
    FILE *changes = nullptr;
    if (const char *path = std::getenv("FIRST_PAINT_PROBE_CHANGES"))
        changes = std::fopen(path, "w");
    while (!settled && !(ended = exited(child))) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        int left = fb.width, right = -1, top = fb.height, bottom = -1;
        for (int y = 0; y < fb.height; ++y) {
            const size_t row = size_t(y) * size_t(fb.wordsPerRow);
            for (int x = 0; x < fb.width; ++x)
                if (fb.pixels[row + size_t(x)] != seen[row + size_t(x)]) {
                    seen[row + size_t(x)] = fb.pixels[row + size_t(x)];
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = y;
                }
        }
        const double now = msSince(start);
        if (changes && right >= 0)
            std::fprintf(changes, "%.1f %d,%d %dx%d %.0f\n", now, left, top, right - left + 1, bottom - top + 1,
                         preciseProcessorMs(child));
        if (lastPaint < 0)
            mostThreads = std::max(mostThreads, threadsOf(child).size());
        if (right - left >= PointerBox || bottom - top >= PointerBox) {
            if (lastPaint < 0) {
                threadsAtFirstPaint = threadsOf(child).size();
                mostThreads = std::max(mostThreads, threadsAtFirstPaint);
            }
            lastPaint = now;
            paintCpu = preciseProcessorMs(child);
        }
        settled = lastPaint >= 0 && now - lastPaint >= quietMs;
        if (settled)
            settledCpu = processorMs(child);
        if (!settled && now >= timeoutMs)
            break;
    }
    double idleCpuPerSecond = -1, idleWakeUpsPerSecond = -1;
    if (settled && idleMs > 0) {
        const double cpuBefore = processorMs(child);
        const auto threadsBefore = threadCosts(child);
        const long long wakeUpsBefore = wakeUps(child);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(idleMs));
        idleCpuPerSecond = (processorMs(child) - cpuBefore) * 1000.0 / idleMs;
        idleWakeUpsPerSecond = double(wakeUps(child) - wakeUpsBefore) * 1000.0 / idleMs;
        if (const char *path = std::getenv("FIRST_PAINT_PROBE_THREADS"))
            writeThreadCosts(path, threadsBefore, threadCosts(child), idleMs);
    }
    if (changes)
        std::fclose(changes);
    if (!ended)
        stop(child);
    if (!settled) {
        std::fprintf(stderr, "%s: %s\n", argv[5], ended ? "ended before its window settled" : "did not settle in time");
        return 1;
    }
    std::printf("%.1f %.0f %zu %zu", lastPaint, settledCpu, threadsAtFirstPaint, mostThreads);
    if (idleMs > 0)
        std::printf(" %.1f %.1f", idleCpuPerSecond, idleWakeUpsPerSecond);
    std::printf(" %.1f\n", paintCpu);
    return 0;
}
