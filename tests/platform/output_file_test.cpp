#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace veldorin
