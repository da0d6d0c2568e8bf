// The program itself on a terminal, through a pseudo-terminal: how many bytes it sends for what
// a user does on the entry screen, and how much processor time it takes while it waits for a key.
// Each figure is a counter of one run through the same keys.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What an xterm sends for the function keys used here.
constexpr std::string_view kF1 = "\x1bOP";
constexpr std::string_view kF3 = "\x1bOR";

// A key's answer is taken to be complete once the program has sent nothing for this long.
constexpr int kQuietMs = 150;
constexpr int kIdleSeconds = 3;

struct Session {
    pid_t pid = -1;
    int fd = -1;
    std::filesystem::path dir;
    std::string seen;  // everything received since the last key
};

bool start(Session& s) {
    char dirTemplate[] = "/tmp/veldorin-bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) return false;
    s.dir = dirTemplate;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    s.pid = forkpty(&s.fd, nullptr, nullptr, &size);
    if (s.pid < 0) return false;
    if (s.pid == 0) {
        if (chdir(dirTemplate) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("VELDORIN_GRAPHICS", "braille", 1);
        unsetenv("TMUX");
        execl(VELDORIN_PROGRAM, VELDORIN_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return true;
}

void stop(Session& s) {
    if (s.pid > 0) {
        kill(s.pid, SIGTERM);
        int status = 0;
        waitpid(s.pid, &status, 0);
    }
    if (s.fd >= 0) close(s.fd);
    std::error_code ignored;
    if (!s.dir.empty()) std::filesystem::remove_all(s.dir, ignored);
}

// Reads what arrives within waitMs; the number of bytes, or -1 once the terminal has closed.
long readFor(Session& s, int waitMs) {
    pollfd p{s.fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return 0;
    char buffer[65536];
    const ssize_t n = read(s.fd, buffer, sizeof buffer);
    if (n <= 0) return -1;
    s.seen.append(buffer, static_cast<std::size_t>(n));
    return n;
}

// Bytes received until the text has been seen (when one is given) and then nothing more for a
// while; -1 when it never came.
long answer(Session& s, std::string_view text = {}, int timeoutMs = 10000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::size_t before = s.seen.size();
    while (!text.empty() && s.seen.find(text, before) == std::string::npos) {
        if (Clock::now() > deadline || readFor(s, 50) < 0) return -1;
    }
    for (;;) {
        const long n = readFor(s, kQuietMs);
        if (n < 0) return -1;
        if (n == 0) break;
        if (Clock::now() > deadline) return -1;
    }
    const long bytes = static_cast<long>(s.seen.size() - before);
    return bytes;
}

long press(Session& s, std::string_view keys, std::string_view text = {}) {
    s.seen.clear();
    if (write(s.fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return -1;
    return answer(s, text);
}

// User and system time of the process so far, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string x; fields >> x;)
        f.push_back(x);
    if (f.size() < 13) return -1;
    return std::stol(f[11]) + std::stol(f[12]);  // utime, stime
}

void terminalFace(benchmark::State& state) {
    for (auto _ : state) {
        Session s;
        auto fail = [&](const char* what) {
            state.SkipWithError(what);
            stop(s);
        };
        if (!start(s)) return fail("the program could not be started in a pseudo-terminal");

        // A first start: the settings notice, the setup screen accepted, the main menu.
        if (answer(s, "CONTINUE") < 0) return fail("no settings notice at the first start");
        if (press(s, " ", "(Y/N)") < 0) return fail("no setup screen");
        if (press(s, "Y", "BEGIN NEW PLAT") < 0) return fail("no main menu");
        if (press(s, "1") < 0) return fail("no units question");
        if (press(s, "A", "Direction") < 0) return fail("no entry screen");

        // A square of four courses, typed a character at a time.
        const char* courses[] = {"N0000E100", "N9000E200", "S0000E100", "N9000W200"};
        long typed = 0, characters = 0, appended = 0;
        for (const char* course : courses) {
            for (const char* c = course; *c; ++c) {
                const long n = press(s, std::string_view(c, 1));
                if (n < 0) return fail("the program ended while a course was typed");
                typed += n;
                ++characters;
            }
            const long n = press(s, "\r");
            if (n < 0) return fail("the program ended when a course was entered");
            appended += n;
        }

        // Waiting for a key on the entry screen.
        const long ticksBefore = cpuTicks(s.pid);
        const auto idleStart = Clock::now();
        s.seen.clear();
        while (Clock::now() - idleStart < std::chrono::seconds(kIdleSeconds))
            if (readFor(s, 100) < 0) return fail("the program ended while it waited");
        const long idleBytes = static_cast<long>(s.seen.size());
        const double idleSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
        const long idleTicks = cpuTicks(s.pid) - ticksBefore;

        // The results, then the whole entry screen drawn again on the key that leaves them.
        if (press(s, kF1) < 0) return fail("no results screen");
        const long redraw = press(s, " ", "Direction");
        if (redraw < 0) return fail("the entry screen was not drawn again");

        // The screen sketch in braille, at the smallest scale offered.
        if (press(s, kF3, "Scale in feet/inch") < 0) return fail("no sketch information screen");
        const long sketch = press(s, "\r", "feet per inch");
        if (sketch < 0) return fail("no braille sketch");

        stop(s);
        state.counters["typed_character_bytes"] = static_cast<double>(typed) / characters;
        state.counters["course_appended_bytes"] = static_cast<double>(appended) / 4;
        state.counters["entry_redraw_bytes"] = static_cast<double>(redraw);
        state.counters["braille_sketch_bytes"] = static_cast<double>(sketch);
        state.counters["idle_seconds"] = idleSeconds;
        state.counters["idle_cpu_ms"] =
            1000.0 * static_cast<double>(idleTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
        state.counters["idle_bytes"] = static_cast<double>(idleBytes);
    }
}
BENCHMARK(terminalFace)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
