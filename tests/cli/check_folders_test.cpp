// `check` of folders of plats: every plat a row in CSV or an object in JSON, in the order of their
// paths, the plats that cannot be read among them with their errors, rows written as each plat is
// checked, and the totals at the end.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli_plats.h"
#include "support/disk_files.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::linesOf;
using test::runShell;
using test::ScratchDirectory;

const std::string kVeldorin = test::veldorinBinary();

// The fields of a CSV row, quotes undone.
std::vector<std::string> csvFields(const std::string& row) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"')
            out.back() += c, ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

const std::vector<std::string> kHeader = {"file",
                                          "courses",
                                          "gap_feet",
                                          "precision_ratio",
                                          "area_square_feet",
                                          "area_acres",
                                          "meets_min_precision",
                                          "error"};

TEST(CheckFolders, CsvRowsHoldTheFiguresOfJson) {
    ScratchDirectory dir;
    fs::create_directories(dir.path / "plats" / "older");
    test::writePlatFiles(dir.path / "plats", test::kSquare);
    test::writePlatFiles(dir.path / "plats", test::kArcTriangle);
    test::writePlatFiles(dir.path / "plats" / "older", test::kOpenSquare);
    test::writeBytes(dir.path / "plats" / "BAD.PLT", "N0000E100\r\nN4530X10\r\n");
    test::writeBytes(dir.path / "plats" / "README.TXT", "not a plat\r\n");

    const auto csv = runShell(kVeldorin + " check -r --csv --min-precision 1000 plats", dir.path);
    EXPECT_EQ(csv.status, 2);
    EXPECT_EQ(csv.err,
              "veldorin: plats/BAD.PLT:2: \"N4530X10\": no E or W after the minutes\n"
              "veldorin: 2 of 3 plats close to 1:1,000 or better; 1 not checked\n");
    const auto rows = linesOf(csv.out);
    ASSERT_EQ(rows.size(), 5u) << csv.out;
    EXPECT_EQ(csvFields(rows[0]), kHeader);
    const std::vector<std::string> bad = csvFields(rows[2]);
    EXPECT_EQ(bad, (std::vector<std::string>{
                       "plats/BAD.PLT", "", "", "", "", "", "",
                       "plats/BAD.PLT:2: \"N4530X10\": no E or W after the minutes"}));

    // Each readable plat's row against its object of --json, number for number.
    const auto json = runShell(kVeldorin + " check -r --json --min-precision 1000 plats", dir.path);
    const auto objects = linesOf(json.out);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(objects[1])["error"],
              "plats/BAD.PLT:2: \"N4530X10\": no E or W after the minutes");
    for (std::size_t i : {0u, 2u, 3u}) {
        const auto o = nlohmann::json::parse(objects[i]);
        const auto f = csvFields(rows[i + 1]);
        ASSERT_EQ(f.size(), kHeader.size()) << rows[i + 1];
        EXPECT_EQ(f[0], o["file"]);
        EXPECT_EQ(std::stoul(f[1]), o["courses"].size());
        EXPECT_EQ(std::stod(f[2]), o["closure"]["gap"].get<double>()) << f[0];
        if (o["closure"]["precision_ratio"].is_null())
            EXPECT_EQ(f[3], "");
        else
            EXPECT_EQ(std::stod(f[3]), o["closure"]["precision_ratio"].get<double>()) << f[0];
        EXPECT_EQ(std::stod(f[4]), o["area"]["square_feet"].get<double>()) << f[0];
        EXPECT_EQ(std::stod(f[5]), o["area"]["acres"].get<double>()) << f[0];
        EXPECT_EQ(f[6], o["meets_min_precision"].get<bool>() ? "true" : "false");
        EXPECT_EQ(f[7], "");
    }
    EXPECT_EQ(csvFields(rows[1])[0], "plats/ARC.PLT");
    EXPECT_EQ(csvFields(rows[3])[0], "plats/SQUARE.PLT");
    EXPECT_EQ(csvFields(rows[4])[0], "plats/older/OPEN.PLT");
    EXPECT_EQ(csvFields(rows[4])[3], "801");
    EXPECT_EQ(csvFields(rows[4])[6], "false");

    // Without -r the folder below is left alone; without a precision asked, nothing is said of
    // meeting it.
    const auto top = runShell(kVeldorin + " check --csv plats", dir.path);
    ASSERT_EQ(linesOf(top.out).size(), 4u);
    EXPECT_EQ(csvFields(linesOf(top.out)[2])[6], "");
    EXPECT_EQ(linesOf(top.err).back(), "veldorin: 2 plats checked; 1 not checked");
}

TEST(CheckFolders, NamesWithCommasAndQuotesAreQuoted) {
    ScratchDirectory dir;
    test::writeBytes(dir.path / "LOT 7, \"EAST\".PLT", "N0000E100\r\nN9000E100\r\n");
    const auto r = runShell(kVeldorin + " check --csv .", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = linesOf(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].starts_with("\"./LOT 7, \"\"EAST\"\".PLT\",2,")) << rows[1];
    EXPECT_EQ(csvFields(rows[1])[0], "./LOT 7, \"EAST\".PLT");
}

TEST(CheckFolders, CsvTakesNoReviewAndNoJson) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    for (const char* options : {"--csv --json", "--csv --blunders", "--csv --adjust compass"}) {
        const auto r = runShell(kVeldorin + " check " + options + " SQUARE.PLT", dir.path);
        EXPECT_EQ(r.status, 2) << options;
        EXPECT_EQ(r.out, "") << options;
    }
}

// A stream buffer that does something once the first row after the header has come, as the
// program writes it.
class AfterFirstRow : public std::stringbuf {
  public:
    explicit AfterFirstRow(std::function<void()> then) : then_(std::move(then)) {}

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::streamsize put = std::stringbuf::xsputn(s, n);
        for (std::streamsize i = 0; i < n; ++i)
            if (s[i] == '\n' && ++lines_ == 2) then_();
        return put;
    }
    int_type overflow(int_type c) override {
        if (c == '\n' && ++lines_ == 2) then_();
        return std::stringbuf::overflow(c);
    }

  private:
    std::function<void()> then_;
    int lines_ = 0;
};

int checkInProcess(std::vector<std::string> args, std::ostream& out) {
    args.insert(args.begin(), {"veldorin", "check"});
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream err;
    return runCommandLine(static_cast<int>(argv.size()), argv.data(), {in, out, err});
}

// Each row is written as soon as its plat is checked, before the next plat is read: a plat
// changed once the first row has come out is checked as changed.
TEST(CheckFolders, EachRowIsWrittenBeforeTheNextPlatIsRead) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::PlatCase later = test::kOpenSquare;
    later.name = "THIRD";
    test::writePlatFiles(dir.path, later);
    test::PlatCase second = test::kSquare;
    second.name = "SECOND";
    test::writePlatFiles(dir.path, second);
    AfterFirstRow buffer([&] { test::writeBytes(dir.path / "THIRD.PLT", "N0000E100\r\n"); });
    std::ostream out(&buffer);
    EXPECT_EQ(checkInProcess({"--csv", dir.path.string()}, out), 0);
    const auto rows = linesOf(buffer.str());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(csvFields(rows[1])[0], (dir.path / "SECOND.PLT").string());
    EXPECT_EQ(csvFields(rows[3])[0], (dir.path / "THIRD.PLT").string());
    EXPECT_EQ(csvFields(rows[3])[1], "1");  // not the four courses it had when the run began
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Thousands of plats in a tree of folders go through, every one a row in the order of its path,
// in the memory of a few plats: the plats are read one at a time and let go, and only the
// folders on the way down are listed at once.
TEST(CheckFolders, AFolderOfThousandsOfPlats) {
    ScratchDirectory dir;
    constexpr int kFolders = 30, kPlats = 100, kCourses = 300;
    // A closed figure of kCourses sides, each folder's plats a size of their own.
    std::vector<std::string> expected;
    for (int f = 0; f < kFolders; ++f) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "F%02d", f);
        fs::create_directories(dir.path / "tract" / folder);
        for (int p = 0; p < kPlats; ++p) {
            char name[16];
            std::snprintf(name, sizeof name, "L%03d.PLT", p);
            std::string text;
            for (int c = 0; c < kCourses; ++c)
                text += (c % 2 == 0 ? "N0000E" : "S0000E") + std::to_string(10 + f) + "\r\n";
            test::writeBytes(dir.path / "tract" / folder / name, text);
            expected.push_back((dir.path / "tract" / folder / name).string());
        }
    }
    std::ostringstream out;
    const long before = peakKilobytes();
    EXPECT_EQ(checkInProcess({"-r", "--csv", (dir.path / "tract").string()}, out), 0);
    const long grown = peakKilobytes() - before;
    const auto rows = linesOf(out.str());
    ASSERT_EQ(rows.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); i += 97) {
        const auto f = csvFields(rows[i + 1]);
        EXPECT_EQ(f[0], expected[i]);
        EXPECT_EQ(f[1], std::to_string(kCourses));
        EXPECT_EQ(f[2], "0");
    }
#if !defined(__SANITIZE_ADDRESS__)
    // All 900,000 courses held at once take some 16 MB; the rows themselves take 0.5 MB.
    EXPECT_LT(grown, 4 * 1024) << "kilobytes";
#else
    (void)grown;  // freed memory is kept from reuse under AddressSanitizer
#endif
}

}  // namespace
}  // namespace veldorin
