// `veldorin print` run in-process on files of a private directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "cli/command_line.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;

struct CommandLine : ::testing::Test {
    fs::path dir;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("veldorin-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "veldorin");
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        return runCommandLine(static_cast<int>(argv.size()), argv.data(), {in, out, err});
    }
    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

// Pages are counted by the PDF's page objects.
int pdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = 0; (at = pdf.find("/Type /Page", at)) != std::string::npos; ++at)
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

TEST_F(CommandLine, PrintWritesThePages) {
    write(dir / "PRINTER.PRN", "PAGE ONE\r\n\fPAGE TWO\r\n\f");
    EXPECT_EQ(run({"print", (dir / "PRINTER.PRN").string(), (dir / "out.pdf").string()}), 0)
        << err.str();
    const std::string pdf = contents(dir / "out.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_FALSE(fs::exists(dir / "out.pdf.part"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, PrintReadsStandardInput) {
    in.str("FROM A PIPE\r\n");
    EXPECT_EQ(run({"print", "-", (dir / "out.pdf").string()}), 0) << err.str();
    EXPECT_EQ(pdfPages(contents(dir / "out.pdf")), 1);
}

// A file appended to by several runs, read from where the last run began.
TEST_F(CommandLine, PrintFromAByte) {
    write(dir / "PRINTER.PRN", "OLD RUN\r\n\fNEW RUN\r\n");
    EXPECT_EQ(
        run({"print", "--from", "11", (dir / "PRINTER.PRN").string(), (dir / "out.pdf").string()}),
        0)
        << err.str();
    EXPECT_EQ(pdfPages(contents(dir / "out.pdf")), 1);
    EXPECT_EQ(run({"print", (dir / "PRINTER.PRN").string(), (dir / "all.pdf").string()}), 0);
    EXPECT_EQ(pdfPages(contents(dir / "all.pdf")), 2);
}

TEST_F(CommandLine, UnwritablePdfNamesThePath) {
    write(dir / "PRINTER.PRN", "TEXT\r\n");
    const fs::path target = dir / "missing" / "out.pdf";
    EXPECT_EQ(run({"print", (dir / "PRINTER.PRN").string(), target.string()}), 1);
    EXPECT_NE(err.str().find(target.string()), std::string::npos) << err.str();
}

TEST_F(CommandLine, UnreadableInputNamesThePath) {
    const fs::path missing = dir / "NONE.PRN";
    EXPECT_EQ(run({"print", missing.string(), (dir / "out.pdf").string()}), 1);
    EXPECT_NE(err.str().find(missing.string()), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}

TEST_F(CommandLine, NothingPrintedWritesNoPdf) {
    write(dir / "PRINTER.PRN", "\x1b@\r\n\f");
    EXPECT_EQ(run({"print", (dir / "PRINTER.PRN").string(), (dir / "out.pdf").string()}), 1);
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    EXPECT_NE(err.str().find("prints nothing"), std::string::npos) << err.str();
}

TEST_F(CommandLine, HelpListsTheSubcommands) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("print"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("PDF"), std::string::npos) << out.str();
}

TEST_F(CommandLine, MistakesAreUsageErrors) {
    EXPECT_NE(run({"print", "only-one"}), 0);
    EXPECT_NE(err.str(), "");
    err.str("");
    EXPECT_NE(run({"frobnicate"}), 0);
    EXPECT_NE(err.str(), "");
}

}  // namespace
}  // namespace veldorin
