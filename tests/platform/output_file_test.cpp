#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::namesIn;
using test::readBytes;
using test::writeBytes;

class Output : public ::testing::Test {
  protected:
    HeadlessPlatform io;
    const fs::path dir = io.directory();
};

// Given up before the commit, as when drawing fails half way: the old file as it was.
TEST_F(Output, AbandonedBeforeItsCommit) {
    writeBytes(dir / "out.pdf", "old");
    {
        OutputFile file(dir / "out.pdf");
        EXPECT_TRUE(file.write("the first half of a new"));
    }
    EXPECT_EQ(readBytes(dir / "out.pdf"), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.pdf"});
}

// The disk filling up part way (a file size limit stands for it) is said in the system's words,
// and leaves the old file and nothing else.
TEST_F(Output, AWriteThatFailsPartWay) {
    writeBytes(dir / "out.pdf", "old");
    OutputFile file(dir / "out.pdf");
    {
        test::FileSizeLimit limit(4096);
        EXPECT_TRUE(file.write(std::string(4000, 'x')));
        EXPECT_FALSE(file.write(std::string(4000, 'x')));
    }
    EXPECT_FALSE(file.write("more"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.failure(), std::strerror(EFBIG));
    EXPECT_EQ(readBytes(dir / "out.pdf"), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.pdf"});
}

// A FIFO whose reader goes away is a failed write, not the end of the program (the interactive
// program writes its PDF where VELDORIN_PDF says).
TEST_F(Output, AFifoWhoseReaderLeaves) {
    const fs::path fifo = dir / "pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OutputFile file(fifo);
    EXPECT_EQ(file.failure(), std::nullopt);
    EXPECT_TRUE(file.write("%PDF-"));
    ::close(reader);
    EXPECT_FALSE(file.write("the rest"));
    EXPECT_EQ(file.failure(), std::strerror(EPIPE));
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A child that starts writing `target` anew and waits half way for a signal: its pid once the
// temporary is there.
pid_t writingChild(const fs::path& target, void (*prepare)()) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        prepare();
        OutputFile file(target);
        const char wrote = file.write("the first half of a new") ? 'w' : 'f';
        if (::write(ready[1], &wrote, 1) != 1) ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char wrote = 0;
    const bool told = child > 0 && ::read(ready[0], &wrote, 1) == 1 && wrote == 'w';
    ::close(ready[0]);
    if (!told && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return told ? child : -1;
}

int statusOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Control-C, a closed terminal or a shutdown while the file is written: the old file as it was
// and no temporary beside it, then the end the signal gives.
class OutputEndedBySignal : public ::testing::TestWithParam<int> {};

TEST_P(OutputEndedBySignal, LeavesTheOldFileAndNoTemporary) {
    HeadlessPlatform io;
    const fs::path dir = io.directory();
    writeBytes(dir / "out.pdf", "old");
    static int signo;
    signo = GetParam();
    // As in a program started in the foreground, whatever this test's own parent ignores.
    const pid_t child = writingChild(dir / "out.pdf", [] { ::signal(signo, SIG_DFL); });
    ASSERT_GT(child, 0);
    EXPECT_EQ(namesIn(dir).size(), 2u) << "no temporary beside the file";
    ASSERT_EQ(::kill(child, GetParam()), 0);
    const int status = statusOf(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_EQ(readBytes(dir / "out.pdf"), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Signals, OutputEndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// A program with a handler of its own (the interactive one gives the terminal back) keeps it,
// and removes the temporaries from it.
TEST_F(Output, ASignalHandlerOfTheProgramsOwnIsKept) {
    writeBytes(dir / "out.pdf", "old");
    const pid_t child = writingChild(dir / "out.pdf", [] {
        ::signal(SIGTERM, [](int) {
            removeOutputTemporaries();
            ::_exit(7);
        });
    });
    ASSERT_GT(child, 0);
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    const int status = statusOf(child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(readBytes(dir / "out.pdf"), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.pdf"});
}

}  // namespace
}  // namespace veldorin
