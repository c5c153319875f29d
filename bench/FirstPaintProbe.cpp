// Times a program from its start to the end of its first painting, read from an Xvfb framebuffer file.
// Usage: first_paint_probe FRAMEBUFFER QUIET_MS TIMEOUT_MS PROGRAM [ARGUMENT...]
// Prints the milliseconds from the start to the last change of the screen that was followed by
// QUIET_MS without one. A change within a small box is a blinking caret or the pointer's new shape,
// not painting. Ends the program after.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FRAMEBUFFER QUIET_MS TIMEOUT_MS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const double quietMs = std::atof(argv[2]), timeoutMs = std::atof(argv[3]);
    Framebuffer fb;
    if (!mapFramebuffer(argv[1], fb)) {
        std::fprintf(stderr, "%s is no 32-bit Xvfb framebuffer file\n", argv[1]);
        return 2;
    }
    const size_t words = size_t(fb.wordsPerRow) * size_t(fb.height);
    std::vector<uint32_t> seen(fb.pixels, fb.pixels + words);

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[4], nullptr, nullptr, argv + 4, environ) != 0) {
        std::perror(argv[4]);
        return 2;
    }
    double lastPaint = -1;
    bool settled = false, ended = false;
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
        if (right - left >= PointerBox || bottom - top >= PointerBox)
            lastPaint = now;
        settled = lastPaint >= 0 && now - lastPaint >= quietMs;
        if (!settled && now >= timeoutMs)
            break;
    }
    if (!ended)
        stop(child);
    if (!settled) {
        std::fprintf(stderr, "%s: %s\n", argv[4], ended ? "ended before its window settled" : "did not settle in time");
        return 1;
    }
    std::printf("%.1f\n", lastPaint);
    return 0;
}
