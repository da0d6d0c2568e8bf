#include "sketch/screen_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "plat/entry_fixture.h"
#include "sketch_pictures.h"
#include "support/screen_checks.h"

namespace veldorin {
namespace {

using test::End;
using test::row;

const std::vector<std::string> kSquare = {"N0000E100", "N9000E100", "S0000E100", "N9000W100"};

// The entry editor on a plat, on a machine with the given adapter, the drivers registered as at
// start-up.
struct SketchRun : test::EntryRun {
    explicit SketchRun(std::vector<std::string> plat, Adapter adapter = Adapter::VGA) {
        courses = std::move(plat);
        io.graphics().install(adapter);
        program.printer.horizontalScale = "1.0";
        program.printer.verticalScale = "1.0";
    }
    test::RunResult sketch(std::string_view keys) {
        return runPart(keys, [this](Program& p) {
            prepare(p);
            registerGraphicsDrivers(p);
            runEntryEditor(p);
        });
    }
    // A failed test leaves the picture it saw in the temporary directory.
    ~SketchRun() {
        if (!::testing::Test::HasFailure() || io.framebuffer().width == 0) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto file = std::filesystem::temp_directory_path() /
                          (std::string("veldorin-") + info->name() + ".png");
        io.writeFramebufferPng(file);
        std::fprintf(stderr, "picture: %s\n", file.c_str());
    }
    const Framebuffer& fb() const { return io.framebuffer(); }
    // The caption the sketch wrote, if any.
    std::string caption() const {
        for (const std::string& line : io.graphicsLog())
            if (line.rfind("outTextXY 0 0 ", 0) == 0) return line.substr(14);
        return {};
    }
    int count(std::string_view prefix) const {
        return static_cast<int>(
            std::count_if(io.graphicsLog().begin(), io.graphicsLog().end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

TEST(ScreenSketch, InformationScreenOnVga) {
    SketchRun r(kSquare);
    EXPECT_EQ(r.sketch("<F3>").end, End::ScriptExhausted);
    EXPECT_EQ(row(r, 1),
              "           Graphics Driver :        VGA           Graphics Mode :          2");
    EXPECT_EQ(row(r, 2), "");
    EXPECT_EQ(row(r, 3),
              "     East to West Distance :     100.00  North to South Distance:     100.00");
    EXPECT_EQ(row(r, 5),
              " Horizontal Scaling Factor :       1.00  Vertical Scaling Factor:       1.00");
    EXPECT_EQ(row(r, 7),
              "          Graphics Columns :        640           Graphics Rows :        480");
    EXPECT_EQ(row(r, 8), "");
    // Across decides: 100 x 72.072 / 639 against 100 x 30.075 / 479.
    EXPECT_EQ(row(r, 9), "SMALLEST PERMISSABLE SCALE :    11.279  feet per inch.");
    EXPECT_EQ(row(r, 10), "");
    EXPECT_EQ(row(r, 11), "        Scale in feet/inch :");
    EXPECT_EQ(r.column(), 33);
    EXPECT_EQ(r.cursorRow(), 11);
    EXPECT_EQ(r.cell(1, 1).fg, 7);
    EXPECT_FALSE(r.io.graphics().showing());
}

TEST(ScreenSketch, InformationScreenOnCga) {
    SketchRun r(kSquare, Adapter::CGA);
    r.sketch("<F3>");
    EXPECT_EQ(row(r, 1),
              "           Graphics Driver :        CGA           Graphics Mode :          4");
    EXPECT_EQ(row(r, 7),
              "          Graphics Columns :        640           Graphics Rows :        200");
    // Down decides: 100 x 30.075 / 199.
    EXPECT_EQ(row(r, 9), "SMALLEST PERMISSABLE SCALE :    15.113  feet per inch.");
}

TEST(ScreenSketch, TheOtherDisplays) {
    struct Case {
        Adapter adapter;
        const char* label;
        int mode, columns, rows;
    };
    for (const Case& c :
         {Case{Adapter::MCGA, "MCGA", 4, 640, 200}, Case{Adapter::EGA, "EGA", 1, 640, 350},
          Case{Adapter::EGA64, "EGA64", 1, 640, 350},
          Case{Adapter::EGAMono, "EGAMono", 3, 640, 350},
          Case{Adapter::Hercules, "RESERVED", 0, 720, 348},
          Case{Adapter::ATT400, "ATT400", 5, 640, 400},
          Case{Adapter::PC3270, "PC3270", 0, 720, 350}}) {
        SketchRun r(kSquare, c.adapter);
        r.sketch("<F3><Enter>");
        EXPECT_EQ(r.text(30, 1, 10), padLeft(c.label, 10)) << c.label;
        EXPECT_EQ(r.fb().width, c.columns) << c.label;
        EXPECT_EQ(r.fb().height, c.rows) << c.label;
        EXPECT_EQ(r.io.graphics().mode(), c.mode) << c.label;
    }
}

TEST(ScreenSketch, ScaleTooSmallIsRefused) {
    SketchRun r(kSquare);
    r.sketch("<F3>5<Enter>");
    // The bell, the message after the typed text, 600 ms, then the field cleared.
    const auto& events = r.io.events();
    auto pause = std::find_if(events.begin(), events.end(), [](const HeadlessEvent& e) {
        return e.kind == HeadlessEvent::Kind::Pause && e.value == 600;
    });
    ASSERT_NE(pause, events.end());
    EXPECT_EQ(test::row(pause->screen, 11),
              "        Scale in feet/inch :    5  Scale to small.  Try again.");
    EXPECT_EQ(std::prev(pause)->kind, HeadlessEvent::Kind::Bell);
    EXPECT_EQ(row(r, 11), "        Scale in feet/inch :");
    EXPECT_EQ(r.column(), 33);
    EXPECT_FALSE(r.io.graphics().showing());
}

TEST(ScreenSketch, RefusedScalesAreAskedAgainUntilOneFits) {
    SketchRun r(kSquare);
    // Zero, a text that is no number, then a scale that fits.
    EXPECT_EQ(r.sketch("<F3>0<Enter>1.2.3<Enter>20<Enter>").end, End::ScriptExhausted);
    EXPECT_EQ(r.io.pauses(), (std::vector<int>{600, 600}));
    EXPECT_TRUE(r.io.graphics().showing());
    EXPECT_EQ(r.caption(), "\"Scale : 20 feet per inch\"");
}

TEST(ScreenSketch, EnterTakesTheSmallestScale) {
    SketchRun r(kSquare, Adapter::CGA);
    r.sketch("<F3><Enter>");
    EXPECT_EQ(r.caption(), "\"Scale : 15 feet per inch\"");
}

TEST(ScreenSketch, OnlyEightTypedCharactersCount) {
    SketchRun r(kSquare);
    r.sketch("<F3>123456789<Enter>");
    EXPECT_EQ(r.caption(), "\"Scale : 12345678 feet per inch\"");
}

TEST(ScreenSketch, CaptionShowsTheScaleRounded) {
    SketchRun r(kSquare);
    r.sketch("<F3>72.6<Enter>");
    EXPECT_EQ(r.caption(), "\"Scale : 73 feet per inch\"");
    // The drawing uses 72.6 itself: the start corner's column comes out of it.
    const SketchExtents s{100, 100, 100};
    const ScreenPlacement p = screenPlacement(s, ScreenDevice{1, 1, 639, 479}, 72.6);
    EXPECT_EQ(r.count("moveTo " + std::to_string(p.startX) + " " + std::to_string(p.startY)), 1);
    // The caption is drawn in the 8x8 font at the top-left corner.
    EXPECT_TRUE(test::anyLit(r.fb(), 0, 0, 8 * 24, 8));
}

TEST(ScreenSketch, SquareAtTheSmallestScaleOnCga) {
    SketchRun r(kSquare, Adapter::CGA);
    r.sketch("<F3><Enter>");
    const Framebuffer& fb = r.fb();
    ASSERT_EQ(fb.width, 640);
    ASSERT_EQ(fb.height, 200);
    // The figure, between the caption's end and the arrow.
    const test::Box box = test::litBox(fb, 200, 0, 600, 200);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 199);
    const test::Box sides = test::litBox(fb, 0, 20, 600, 180);
    EXPECT_NEAR(sides.left, 81, 1);
    EXPECT_NEAR(sides.right - sides.left, 477, 1);
    // The north arrow's shaft and barb.
    for (int y = 1; y <= 60; ++y)
        EXPECT_TRUE(fb.lit(624, y)) << y;
    EXPECT_TRUE(fb.lit(625, 2));
    EXPECT_TRUE(fb.lit(638, 20));
    EXPECT_EQ(r.count("line 624 1 624 60"), 1);
    EXPECT_EQ(r.count("line 625 2 638 20"), 1);
    // Every side is whole.
    for (int y = 0; y <= 199; ++y) {
        EXPECT_TRUE(fb.lit(sides.left, y)) << y;
        EXPECT_TRUE(fb.lit(sides.right, y)) << y;
    }
    for (int x = sides.left; x <= sides.right; ++x) {
        EXPECT_TRUE(fb.lit(x, 0)) << x;
        EXPECT_TRUE(fb.lit(x, 199)) << x;
    }
}

TEST(ScreenSketch, GapInClosureIsLeftOpen) {
    // The west course stops 10 feet short of the start.
    SketchRun r({"N0000E100", "N9000E100", "S0000E100", "N9000W90"});
    r.sketch("<F3><Enter>");
    const Framebuffer& fb = r.fb();
    // Below the arrow.
    const test::Box box = test::litBox(fb, 0, 62, fb.width, fb.height);
    const int bottom = box.bottom;
    const int tenFeet = (box.right - box.left) / 10;
    // The closing course was drawn in the background colour.
    EXPECT_EQ(r.count("setColor 0"), 1);
    for (int x = box.left + 2; x < box.left + tenFeet - 2; ++x)
        EXPECT_FALSE(fb.lit(x, bottom)) << x;
    for (int x = box.left + tenFeet + 2; x < box.right; ++x)
        EXPECT_TRUE(fb.lit(x, bottom)) << x;
}

TEST(ScreenSketch, ACourseLikeTheClosingCourseIsInvisibleToo) {
    // The closing course of this open figure has the text of line 3.
    SketchRun r({"N0000E100", "N9000E10", "S0000E50.000", "N9000W10"});
    r.sketch("<F3><Enter>");
    EXPECT_EQ(r.count("setColor 0"), 2);
}

TEST(ScreenSketch, OneCoursePlatShows) {
    for (const char* course : {"N0000E100", "S0000E100", "N4500E100", "S4500W100"}) {
        SketchRun r({course});
        r.sketch("<F3><Enter>");
        const test::Box box = test::litBox(r.fb(), 0, 10, 600, r.fb().height);
        EXPECT_GT(box.bottom - box.top, 100) << course;
    }
}

TEST(ScreenSketch, ArcIsDrawnAsItsTracingCourses) {
    SketchRun r({"N0000E100", "N4500E70.7106781A", "S4500E70.7106781A", "N9000E100C", "S0000E100",
                 "N9000W100"});
    r.sketch("<F3><Enter>");
    // Six courses and the closing course, less the chord.
    EXPECT_EQ(r.count("lineRel "), 6);
    EXPECT_EQ(r.count("setColor "), 7 + 1);
}

TEST(ScreenSketch, KeyThatEndsTheSketchIsActedOn) {
    SketchRun r(kSquare);
    r.sketch("<F3><Enter><F1>");
    EXPECT_FALSE(r.io.graphics().showing());
    EXPECT_NE(r.io.screen().text().find("RESULTS OF PLAT CHECKING"), std::string::npos);
    EXPECT_EQ(r.texts(), kSquare);
}

TEST(ScreenSketch, EntryScreenComesBackWithThePlatInEnteredOrder) {
    SketchRun plain(kSquare);
    plain.edit("");
    SketchRun r(kSquare);
    // Left in the first cell does nothing, so the screen is the redrawn one.
    r.sketch("<F3><Enter><Left>");
    EXPECT_EQ(r.texts(), kSquare);
    EXPECT_EQ(r.program.plat.list.count, 4);
    EXPECT_EQ(r.program.plat.list.tail->next, nullptr);
    for (int n = 2; n <= 25; ++n)
        EXPECT_EQ(r.io.screen().rowText(n), plain.io.screen().rowText(n)) << n;
    EXPECT_EQ(r.io.graphicsLog().back(), "closeGraph");
}

TEST(ScreenSketch, SketchOfAnEmptyPlatIsRefused) {
    SketchRun r({});
    r.sketch("<F3>");
    EXPECT_EQ(test::bells(r), 1);
    EXPECT_EQ(r.count("initGraph"), 1);  // only the one at start-up
}

TEST(ScreenSketch, NonPositiveScalingFactorsCountAsOne) {
    SketchRun r(kSquare);
    r.program.printer.horizontalScale = "0";
    r.program.printer.verticalScale = "-2";
    r.sketch("<F3>");
    EXPECT_EQ(row(r, 5),
              " Horizontal Scaling Factor :       1.00  Vertical Scaling Factor:       1.00");
    EXPECT_EQ(row(r, 9), "SMALLEST PERMISSABLE SCALE :    11.279  feet per inch.");
}

TEST(ScreenSketch, ScalingFactorsScaleTheDrawing) {
    SketchRun r(kSquare);
    r.program.printer.horizontalScale = "2.0";
    r.sketch("<F3>");
    EXPECT_EQ(row(r, 9), "SMALLEST PERMISSABLE SCALE :    22.558  feet per inch.");
}

TEST(GraphicsStartUp, NoAdapterEndsTheProgram) {
    test::ProgramRun r;
    r.io.graphics().install(Adapter::None);
    try {
        r.program.con.monitorType = "C";
        registerGraphicsDrivers(r.program);
        FAIL() << "went on without graphics";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.message, "Graphics init error: Graphics hardware not detected");
    }
    EXPECT_EQ(row(r, 1), "Graphics init error: Graphics hardware not detected");
    EXPECT_EQ(r.io.screen().row(), 2);
}

TEST(GraphicsStartUp, WholeRunEndsWithExitCodeOne) {
    test::ProgramRun r;
    r.io.graphics().install(Adapter::None);
    const auto result = r.run("");
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(r.io.screen().text().find("Graphics init error: Graphics hardware not detected"),
              std::string::npos);
}

TEST(GraphicsStartUp, DriversRegisteredThenGraphicsInitialised) {
    test::ProgramRun r;
    registerGraphicsDrivers(r.program);
    EXPECT_EQ(r.io.graphicsLog(),
              (std::vector<std::string>{"registerDriver 1", "registerDriver 3", "registerDriver 7",
                                        "registerDriver 8", "registerDriver 10",
                                        "initGraph -> driver 9 mode 2", "setGraphMode 2"}));
}

}  // namespace
}  // namespace veldorin
