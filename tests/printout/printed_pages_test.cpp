// Printouts as pictures, against references that were looked at.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "page_comparison.h"
#include "printed_streams.h"
#include "printout/printer_stream.h"

namespace veldorin {
namespace {

std::string dataFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(VELDORIN_TEST_DATA) / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes the program sends for F2 to the printer on a 100-foot square.
TEST(PrintedPages, SquareReportSingleStrike) {
    const Printout p = printStream(dataFile("square_report_single.prn"));
    ASSERT_EQ(p.pages.size(), 1u);
    test::expectPages("square_report_single", p);
}

TEST(PrintedPages, SquareReportDoubleStrike) {
    const Printout p = printStream(dataFile("square_report_double.prn"));
    ASSERT_EQ(p.pages.size(), 1u);
    test::expectPages("square_report_double", p);
}

TEST(PrintedPages, CornersSketch) {
    const Printout p = printStream(test::squareCornersSketch());
    ASSERT_EQ(p.pages.size(), 1u);
    test::expectPages("corners_sketch", p);
}

TEST(PrintedPages, CompleteSketch) {
    std::string bytes = test::completeSketch(test::squareWithDiagonal());
    bytes +=
        "\x1b"
        "E\r\n\x1b\x0e        Scale : 50 feet per inch.\r\n\x1b"
        "F";
    const Printout p = printStream(bytes);
    ASSERT_EQ(p.pages.size(), 1u);
    test::expectPages("complete_sketch", p);
}

// The degree sign and the double rules, in both pitches, with the box corners that join them.
TEST(PrintedPages, CodePage437) {
    std::string bytes = "\r\n        \xc9";
    bytes += std::string(20, '\xcd') + "\xbb\r\n        \xba  N 45\xf8 30' E       \xba\r\n";
    bytes += "        \xc8" + std::string(20, '\xcd') + "\xbc\r\n\r\n\x0f        ";
    bytes += std::string(40, '\xcd') + " 90\xf8 \x12\r\n";
    const Printout p = printStream(bytes);
    ASSERT_EQ(p.pages.size(), 1u);
    test::expectPages("code_page_437", p);
}

}  // namespace
}  // namespace veldorin
