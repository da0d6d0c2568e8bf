// A save killed at any moment of its writing leaves the old plat file or the new one, whole: a
// child process saves under trace and is killed at each of its system calls in turn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "core/plat_file.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

Plat platOf(int courses, double arcArea) {
    Plat plat;
    for (int i = 0; i < courses; ++i)
        appendCourse(plat, "N" + std::to_string(1000 + i % 8000) + "E" + std::to_string(i + 1));
    plat.arcAreaTotal = arcArea;
    return plat;
}

// Runs the save in a child stopped at each system call; kills it at the stop numbered killAt.
// Returns the number of stops the child made (all of them when it was not killed).
int saveKilledAt(const Plat& plat, const std::filesystem::path& plt,
                 const std::filesystem::path& arc, int killAt) {
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        try {
            writePlatFiles(plat, plt, arc);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);  // stopped by its own SIGSTOP
    int stops = 0;
    for (;;) {
        if (stops == killAt) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return stops;
        }
        if (ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) ADD_FAILURE() << "ptrace";
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) return stops;
        ++stops;
    }
}

bool canTrace() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(KilledSave, EveryMomentLeavesTheOldOrTheNewPlatWhole) {
    if (!canTrace()) GTEST_SKIP() << "processes cannot be traced here";
    const auto dir = std::filesystem::temp_directory_path() /
                     ("veldorin-killed-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto plt = dir / "LOT.PLT";
    const auto arc = dir / "LOT.ARC";
    const Plat oldPlat = platOf(3, 12.5);
    const Plat newPlat = platOf(3000, -7.25);
    const std::string oldText = platFileText(oldPlat.list);
    const std::string newText = platFileText(newPlat.list);

    writePlatFiles(oldPlat, plt, arc);
    const int stops = saveKilledAt(newPlat, plt, arc, -1);
    ASSERT_GT(stops, 4);
    ASSERT_EQ(test::readBytes(plt), newText);

    int oldSeen = 0;
    int newSeen = 0;
    for (int at = 0; at <= stops; ++at) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writePlatFiles(oldPlat, plt, arc);
        saveKilledAt(newPlat, plt, arc, at);
        const auto text = test::readBytes(plt);
        ASSERT_TRUE(text == oldText || text == newText) << "killed at system call " << at;
        const auto area = test::readBytes(arc);
        ASSERT_TRUE(area == arcFileText(12.5) || area == arcFileText(-7.25))
            << "killed at system call " << at;
        (text == oldText ? oldSeen : newSeen)++;
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
    std::filesystem::remove_all(dir);
    std::printf("killed a save at each of its %d system call stops: old plat %d times, new %d\n",
                stops, oldSeen, newSeen);
}

}  // namespace
}  // namespace veldorin
