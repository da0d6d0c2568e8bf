#include "support/monkey.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "core/course_list.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "printer/printer_settings.h"
#include "shell/main_menu.h"
#include "state/program.h"

namespace veldorin::test {

namespace {

// A tiny generator of our own, so that a seed names the same keys with every standard library.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// Every extended key the editor's table or a menu knows, and the Alt and a letter or digit that
// the terminal also delivers as extended keys.
std::vector<int> extendedScanCodes() {
    std::vector<int> codes;
    for (int c = key::kF1; c <= key::kF10; ++c)
        codes.push_back(c);
    for (int c = key::kShiftF1; c <= key::altF(10); ++c)
        codes.push_back(c);
    for (int c : {key::kHome, key::kUp, key::kPgUp, key::kLeft, key::kRight, key::kEnd, key::kDown,
                  key::kPgDn, key::kIns, key::kDel})
        codes.push_back(c);
    for (int c = 16; c <= 25; ++c)  // Alt-Q .. Alt-P
        codes.push_back(c);
    for (int c = 30; c <= 38; ++c)  // Alt-A .. Alt-L
        codes.push_back(c);
    for (int c = 44; c <= 50; ++c)  // Alt-Z .. Alt-M
        codes.push_back(c);
    for (int c = 120; c <= 131; ++c)  // Alt-1 .. Alt-=
        codes.push_back(c);
    return codes;
}

void appendKey(SplitMix& rng, const std::vector<int>& extended, std::string& out) {
    static const std::string courseLetters = "NSEWAC";
    static const std::string answers = "YNABCD123456";
    const int roll = rng.below(1000);
    auto put = [&](int c) { out.push_back(static_cast<char>(c)); };
    if (roll < 280) {
        put('0' + rng.below(10));
    } else if (roll < 380) {
        put(courseLetters[static_cast<std::size_t>(rng.below(6))]);
    } else if (roll < 440) {
        // Any printable character but the directory separators: a typed path must stay in the
        // run's own directory.
        int c;
        do
            c = 32 + rng.below(95);
        while (c == '/' || c == '\\');
        put(c);
    } else if (roll < 450) {
        put(' ');
    } else if (roll < 460) {
        put('.');
    } else if (roll < 610) {
        char a = answers[static_cast<std::size_t>(rng.below(static_cast<int>(answers.size())))];
        if (a >= 'A' && a <= 'Z' && rng.below(2)) a = static_cast<char>(a - 'A' + 'a');
        put(a);
    } else if (roll < 740) {
        put(key::kEnter);
    } else if (roll < 770) {
        put(key::kBackspace);
    } else if (roll < 960) {
        put(key::kExtended);
        put(extended[static_cast<std::size_t>(rng.below(static_cast<int>(extended.size())))]);
    } else if (roll < 990) {
        put(key::kEsc);
    } else {
        // Now and then a byte no key table names.
        int c;
        do
            c = 1 + rng.below(255);
        while (c == '/' || c == '\\');
        put(c);
    }
}

// What must hold of the course list whenever the program waits for a key; when it waits in the
// entry editor's key loop, also its count and tail.
std::string listFault(const Plat& plat, bool inEditorLoop) {
    const CourseList& list = plat.list;
    std::set<const CourseNode*> seen;
    const CourseNode* last = nullptr;
    long long reached = 0;
    for (const CourseNode* n = list.head; n; n = n->next) {
        if (!seen.insert(n).second) return "the course list has a cycle";
        if (n->text.size() > kCourseTextLength)
            return "a course text of " + std::to_string(n->text.size()) + " characters";
        last = n;
        if (++reached > 40000) return "the course list runs on past every node";
    }
    if (!inEditorLoop) return {};
    if (reached != list.count)
        return "count " + std::to_string(list.count) + " but " + std::to_string(reached) +
               " courses reachable";
    if (list.count > 0 && list.tail != last) return "the tail is not the last course";
    return {};
}

struct Failure {
    std::string what;
};

}  // namespace

std::string monkeyKeys(std::uint32_t seed, long long count) {
    SplitMix rng{seed};
    const auto extended = extendedScanCodes();
    std::string keys;
    keys.reserve(static_cast<std::size_t>(count) + 1);
    // Counted as the program reads them: an extended key is two.
    while (static_cast<long long>(keys.size()) < count)
        appendKey(rng, extended, keys);
    keys.resize(static_cast<std::size_t>(count));
    return keys;
}

MonkeyReport runMonkey(std::uint32_t seed, long long count, int stallSeconds) {
    MonkeyReport report;
    report.seed = seed;
    const std::string keys = monkeyKeys(seed, count);

    std::atomic<long long> progress{0};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        long long seen = -1;
        while (!finished) {
            const long long now = progress.load();
            if (now == seen) {
                std::fprintf(stderr,
                             "monkey: seed %u: no key read for %d s after key %lld: a wait no "
                             "key ends\n",
                             seed, stallSeconds, now);
                std::abort();
            }
            seen = now;
            done.wait_for(lock, std::chrono::seconds(stallSeconds), [&] { return finished; });
        }
    });

    const auto directory =
        std::filesystem::temp_directory_path() /
        ("veldorin-monkey-" + std::to_string(seed) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(directory);
    std::size_t next = 0;
    while (next < keys.size() && report.failure.empty()) {
        HeadlessPlatform io(directory);
        Program program(io);
        ++report.runs;
        const auto settings = directory / kPrinterFileName;
        if (!std::filesystem::exists(settings))
            writePrinterFile(settings, defaultPrinterFileLines());
        io.typeRaw(std::string_view(keys).substr(next));
        const std::size_t given = keys.size() - next;
        long long lastClock = 0;
        io.onKeyRead([&] {
            ++progress;
            if (io.elapsedMs() < lastClock) throw Failure{"the clock ran backwards"};
            lastClock = io.elapsedMs();
            if (program.entry.atCourseKey) ++report.editorChecks;
            if (auto fault = listFault(program.plat, program.entry.atCourseKey); !fault.empty())
                throw Failure{fault};
            // Nothing of the past is needed; keep a long run's memory flat.
            io.clearEvents();
        });
        try {
            runProgram(program);
            ++report.exits;
        } catch (const ProgramExit&) {
            ++report.exits;
        } catch (const RuntimeError&) {
            ++report.runtimeErrors;
        } catch (const ScriptExhausted&) {
        } catch (const Failure& f) {
            report.failure = f.what;
        }
        const std::size_t used = given - io.keysLeft();
        next += used;
        if (report.failure.empty() && used == 0 && next < keys.size()) {
            report.failure = "the program ended without reading a key";
        }
        if (!report.failure.empty()) {
            report.failure += " (after key " + std::to_string(next) + " of seed " +
                              std::to_string(seed) + "; the keys of this start:";
            for (std::size_t i = next - used; i < next; ++i)
                report.failure += " " + std::to_string(static_cast<unsigned char>(keys[i]));
            report.failure += ")";
        }
    }
    report.keys = static_cast<long long>(next);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
    std::error_code ec;
    std::filesystem::remove_all(directory, ec);
    return report;
}

}  // namespace veldorin::test
