// Printouts written as PDF: page by page, in bounded memory, and into files as a user expects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "heap_use.h"
#include "printout/page_drawing.h"
#include "printout/printer_stream.h"
#include "support/disk_files.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;

// One band of bit image right across the line: 480 columns of all eight pins.
std::string fullBand() {
    return std::string("\x1bK\xe0\x01", 4) + std::string(480, '\xff');
}

// `pages` pages of one band each.
std::string bandedPages(int pages) {
    std::string stream;
    for (int i = 0; i < pages; ++i)
        stream += fullBand() + "\r\n\f";
    return stream;
}

// However long the printout, the PDF is drawn holding one page's marks at a time.
TEST(PdfWriting, MemoryStaysThatOfOnePage) {
    const auto peakFor = [](int pages) {
        const std::string stream = bandedPages(pages);
        std::size_t written = 0;
        bench::resetHeapPeak();
        const std::size_t before = bench::heapInUse();
        const PagesPrinted printed =
            writePdf(stream, {}, [&](std::string_view bytes) -> std::optional<std::string> {
                written += bytes.size();
                return std::nullopt;
            });
        EXPECT_EQ(printed.pages, static_cast<std::size_t>(pages));
        EXPECT_GT(written, 0u);
        return bench::heapPeakSinceReset() - before;
    };
    const std::size_t few = peakFor(2);
    const std::size_t many = peakFor(40);
    // Forty pages of marks held at once would be some 2.4 MB.
    EXPECT_LT(many, few + 200'000) << few << " bytes for 2 pages, " << many << " for 40";
}

// Marks struck onto one page over and over are held only up to what a page is drawn with, and
// what was left out is counted.
TEST(PdfWriting, AnOverstruckPageIsHeldWithinBounds) {
    struct Case {
        std::string stream;
        std::size_t marks;
        std::size_t most;
    };
    const std::size_t bands = kMostDotsOnAPage / (480 * 8) + 10;
    std::string overstruck;
    for (std::size_t i = 0; i < bands; ++i)
        overstruck += fullBand() + "\r";
    std::string retyped;
    for (std::size_t i = 0; i < kMostGlyphsOnAPage + 1000; ++i)
        retyped += "A\b";
    const Case cases[] = {{overstruck, bands * 480 * 8, kMostDotsOnAPage},
                          {retyped, kMostGlyphsOnAPage + 1000, kMostGlyphsOnAPage}};
    for (const Case& c : cases) {
        std::size_t held = 0;
        const PagesPrinted printed = printPages(c.stream, {}, [&](const PrintedPage& page) {
            held = page.dots.size() + page.glyphs.size();
        });
        EXPECT_EQ(printed.pages, 1u);
        EXPECT_EQ(held, c.most);
        EXPECT_EQ(printed.marksLeftOut, c.marks - c.most);
    }
}

class PdfFile : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "veldorin-pdf.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The program's own PDF beside PRINTER.PRN: a link planted where it once wrote its temporary
// file leads nowhere, and the old PDF is replaced whole.
TEST_F(PdfFile, NoLinkIsFollowedButTheTargetsOwn) {
    test::writeBytes(dir / "notes", "precious");
    fs::create_symlink("notes", dir / "PRINTER.PDF.part");
    test::writeBytes(dir / "PRINTER.PDF", "an old printout");
    EXPECT_EQ(writePdfFile("PAGE ONE\f PAGE TWO\r\n", {}, dir / "PRINTER.PDF").pages, 2u);
    EXPECT_EQ(test::readBytes(dir / "notes"), "precious");
    EXPECT_TRUE(test::readBytes(dir / "PRINTER.PDF")->starts_with("%PDF-"));
    EXPECT_EQ(test::namesIn(dir),
              (std::vector<std::string>{"PRINTER.PDF", "PRINTER.PDF.part", "notes"}));
}

TEST_F(PdfFile, AFailureNamesTheFileAndTheReason) {
    fs::create_symlink("/dev/full", dir / "PRINTER.PDF");
    try {
        writePdfFile("TEXT\r\n", {}, dir / "PRINTER.PDF");
        FAIL() << "written to a full device";
    } catch (const PrintoutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot write " + (dir / "PRINTER.PDF").string() + ": No space left on device");
    }
    EXPECT_EQ(fs::read_symlink(dir / "PRINTER.PDF"), "/dev/full");
}

}  // namespace
}  // namespace veldorin
