// An accepted arc as the rest of the program sees it: the closure and the line to close walk its
// chord, the area adds its segment, the extents follow its tracing courses, and the plat files
// keep its area.
#include <gtest/gtest.h>

#include <vector>

#include "arcs/arc_entry.h"
#include "compute/line_to_close_screen.h"
#include "compute/results_report.h"
#include "core/closure.h"
#include "core/line_to_close.h"
#include "core/number_text.h"
#include "files/plat_files.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

using test::ProgramRun;

// A 100-foot square from its south-west corner, clockwise, whose last side (due west) is
// entered as an arc of chord 100 and radius 100 bulging to the given side.
void squareWithArcSide(ProgramRun& r, char deflection) {
    r.program.printer.arcPointCount = 4;
    for (const char* text : {"N0000E100", "N9000E100", "S0000E100"})
        appendCourse(r.program.plat, text);
    r.runPart(std::string("1100<Enter>100<Enter>xN90<Enter>00<Enter>W") + deflection + "Y",
              [](Program& p) { examineArc(p); });
    ASSERT_EQ(r.program.plat.list.count, 8);
    ASSERT_EQ(r.program.plat.list.tail->text, "N9000W100.000C");
}

TEST(ArcInPlat, ClosureWalksTheChordAndAddsTheSegment) {
    struct Case {
        char deflection;
        const char* area;
    };
    // Left of a westward side of a clockwise plat is outside it.
    for (const Case& c : {Case{'L', "10905.86"}, Case{'R', "9094.14"}}) {
        ProgramRun r;
        squareWithArcSide(r, c.deflection);
        measureClosure(r.program.compute, r.program.plat);
        const TraverseResult& result = r.program.compute.result;
        EXPECT_EQ(formatFixed(result.areaSquareFeet, 0, 2), c.area) << c.deflection;
        EXPECT_EQ(formatFixed(result.traverseLength, 0, 3), "400.000") << c.deflection;
        EXPECT_NEAR(result.gapInClosure, 0, 1e-3) << c.deflection;
    }
}

TEST(ArcInPlat, ResultsScreenAreaIncludesTheSegment) {
    ProgramRun r;
    squareWithArcSide(r, 'L');
    r.runPart("", [](Program& p) { showResults(p); });
    const std::string screen = r.io.screen().text();
    EXPECT_NE(screen.find("The area computes to be  0.2504  acres."), std::string::npos) << screen;
    EXPECT_NE(screen.find("or 10,906 square feet."), std::string::npos) << screen;
}

TEST(ArcInPlat, PrintedReportMarksArcAndChordLines) {
    ProgramRun r;
    squareWithArcSide(r, 'L');
    r.runPart("2s", [](Program& p) { printResults(p); });
    const std::string& printed = r.io.printed(PrinterChannel::Report);
    std::vector<std::string> marks;
    for (std::size_t at = printed.find("feet."); at != std::string::npos;
         at = printed.find("feet.", at + 1))
        marks.push_back(printed.substr(at + 5, printed.find("\r\n", at) - at - 5));
    // Three boundary courses, four tracing courses, the chord; then the figures' own "feet.".
    ASSERT_GE(marks.size(), 8u);
    const std::vector<std::string> expected = {"",       "",       "",       "   ARC",
                                               "   ARC", "   ARC", "   ARC", " CHORD"};
    EXPECT_EQ(std::vector<std::string>(marks.begin(), marks.begin() + 8), expected);
}

TEST(ArcInPlat, LineToCloseWalksTheChord) {
    ProgramRun r;
    r.program.printer.arcPointCount = 4;
    appendCourse(r.program.plat, "N0000E100");
    r.runPart("1100<Enter>100<Enter>xN90<Enter>00<Enter>ELY", [](Program& p) { examineArc(p); });
    appendCourse(r.program.plat, "S0000E100");
    ASSERT_EQ(r.program.plat.list.count, 7);
    r.runPart("", [](Program& p) { computeLineToClose(p, CloseMode::Show); });
    // From the south-east corner back to the start, as if the arc were its chord.
    EXPECT_EQ(r.text(1, 1, 37), "line to close :  N 90 00 00 W 100.000");
}

TEST(ArcInPlat, ExtentsFollowTheTracedArc) {
    ProgramRun r;
    squareWithArcSide(r, 'L');
    measureExtents(r.program.compute, r.program.plat, false);
    restoreEnteredOrder(r.program.plat.list);
    // The middle corner of the four tracing chords lies on the middle of the arc, r (1 - cos 30
    // degrees) south of the chord.
    EXPECT_EQ(formatFixed(r.program.compute.extents.minNorthing, 0, 1), "-13.4");
    EXPECT_EQ(r.program.plat.list.count, 8);
}

TEST(ArcInPlat, PlatFilesKeepTheArcArea) {
    ProgramRun r;
    squareWithArcSide(r, 'R');
    const std::vector<std::string> texts = [&] {
        std::vector<std::string> out;
        for (const CourseNode* n = r.program.plat.list.head; n; n = n->next)
            out.push_back(n->text);
        return out;
    }();
    r.runPart("LOT1<Enter>", [](Program& p) { savePlat(p); });
    const auto arcFile = test::readBytes(r.io.directory() / "LOT1.ARC");
    ASSERT_TRUE(arcFile);
    EXPECT_TRUE(arcFile->starts_with("-905.86")) << *arcFile;

    clearPlat(r.program.plat.list);
    r.program.plat.arcAreaTotal = 0;
    r.runPart("LOT1<Enter>", [](Program& p) { loadPlat(p); });
    EXPECT_EQ(formatFixed(r.program.plat.arcAreaTotal, 0, 2), "-905.86");
    std::vector<std::string> loaded;
    for (const CourseNode* n = r.program.plat.list.head; n; n = n->next)
        loaded.push_back(n->text);
    EXPECT_EQ(loaded, texts);
}

}  // namespace
}  // namespace veldorin
