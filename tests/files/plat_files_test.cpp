#include "files/plat_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/disk_files.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::End;
using test::namesIn;
using test::ProgramRun;
using test::readBytes;
using test::writeBytes;

const std::string kThreeCourses = "N4530E123.45\r\nS1200W50\r\nN9000W10.5\r\n";

std::string shade(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "▓";
    return out;
}

struct PlatFiles : ::testing::Test {
    ProgramRun r;
    const fs::path dir = r.io.directory();
    Plat& plat = r.program.plat;

    void enterThreeCourses() {
        for (const char* course : {"N4530E123.45", "S1200W50", "N9000W10.5"})
            appendCourse(plat, course);
    }
    std::vector<std::string> courses() const {
        std::vector<std::string> out;
        for (const CourseNode* n = plat.list.head; n; n = n->next)
            out.push_back(n->text);
        return out;
    }
    const HeadlessEvent* firstEvent(HeadlessEvent::Kind kind) const {
        for (const auto& e : r.io.events())
            if (e.kind == kind) return &e;
        return nullptr;
    }
    // The screen while the message's pause ran (the field's beep pauses 100 ms before it).
    std::string rowDuringPause(int row) const {
        for (const auto& e : r.io.events())
            if (e.kind == HeadlessEvent::Kind::Pause && e.value != 100)
                return e.screen.rowText(row);
        return "no pause";
    }
    std::vector<int> pauses() const {
        std::vector<int> out;
        for (const auto& e : r.io.events())
            if (e.kind == HeadlessEvent::Kind::Pause) out.push_back(e.value);
        return out;
    }
    test::RunResult save(std::string_view keys) { return r.runPart(keys, savePlat); }
    test::RunResult load(std::string_view keys) { return r.runPart(keys, loadPlat); }
    test::RunResult erase(std::string_view keys) { return r.runPart(keys, erasePlat); }
};

// A row of the screen as UTF-8: the text, then blanks to 80 characters.
std::string padded(const std::string& text) {
    std::size_t characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return text + std::string(80 - characters, ' ');
}

TEST_F(PlatFiles, PromptsOnRowOneAndWipesFiftyThreeColumnsAfter) {
    enterThreeCourses();
    save("LOT1<Enter>");
    // The field's beep comes as it ends, with the answer still on the screen.
    const HeadlessEvent* beep = firstEvent(HeadlessEvent::Kind::Tone);
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->screen.rowText(1),
              padded("(ENTER = ESC) Save as  (File Name) :LOT1 " + shade(25)));
    EXPECT_EQ(r.row(1), padded(std::string(53, ' ') + shade(13)));

    ProgramRun other;
    other.runPart("<Enter>", [](Program& p) { askFileName(p, "    Load"); });
    EXPECT_EQ(other.io.events()[0].screen.rowText(1),
              padded("    Load (File Name) : " + shade(29)));
    EXPECT_EQ(other.program.files.platFileName, "");
}

TEST_F(PlatFiles, SavesThreeCoursesExactlyAndNoArcFile) {
    enterThreeCourses();
    EXPECT_EQ(save("LOT1<Enter>").end, End::Exit);
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), kThreeCourses);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"LOT1.PLT"});
    EXPECT_EQ(r.io.pauses(), (std::vector<int>{100, 1200}));
    EXPECT_EQ(rowDuringPause(1),
              padded("LOT1.PLT has been saved." + std::string(29, ' ') + shade(13)));
    EXPECT_EQ(r.text(1, 1, 53), std::string(53, ' '));
    EXPECT_EQ(courses().size(), 3u);  // the plat in memory stays
}

TEST_F(PlatFiles, APlatWithArcsSavesItsAreaBesideIt) {
    enterThreeCourses();
    plat.arcAreaTotal = -0.25;
    save("LOT1<Enter>");
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), kThreeCourses);
    EXPECT_EQ(readBytes(dir / "LOT1.ARC"), "-0.25000000\r\n");
}

TEST_F(PlatFiles, SavingWithoutArcsRemovesAnArcFileLeftFromBefore) {
    writeBytes(dir / "LOT1.ARC", "1234.50000000\r\n");
    writeBytes(dir / "LOT2.ARC", "1.00000000\r\n");
    enterThreeCourses();
    save("LOT1<Enter>");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"LOT1.PLT", "LOT2.ARC"}));
    load("LOT1<Enter>");
    EXPECT_EQ(plat.arcAreaTotal, 0);
}

TEST_F(PlatFiles, SavingOverAFileInAnotherCaseReplacesIt) {
    fs::create_directory(dir / "plats");
    writeBytes(dir / "plats" / "lot1.plt", "S0000E1\r\n");
    enterThreeCourses();
    save("PLATS\\LOT1<Enter>");
    EXPECT_EQ(namesIn(dir / "plats"), std::vector<std::string>{"lot1.plt"});
    EXPECT_EQ(readBytes(dir / "plats" / "lot1.plt"), kThreeCourses);
    EXPECT_EQ(rowDuringPause(1).substr(0, 40), "PLATS\\LOT1.PLT has been saved.          ");
}

// A save that cannot be written says why on row 1 and goes back to the editor with the plat
// whole, so that it can be saved elsewhere.
TEST_F(PlatFiles, ASaveIntoAReadOnlyDirectorySaysSoAndTheOldFileStays) {
    fs::create_directory(dir / "RO");
    writeBytes(dir / "RO" / "LOT1.PLT", "S0000E1\r\n");
    fs::permissions(dir / "RO", fs::perms::owner_read | fs::perms::owner_exec);
    const bool writable = test::canCreateIn(dir / "RO");
    enterThreeCourses();
    const auto result = save("RO\\LOT1<Enter>");
    fs::permissions(dir / "RO", fs::perms::owner_all);
    if (writable) GTEST_SKIP() << "this user writes into read-only directories";
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(rowDuringPause(1).substr(0, 53),
              padded("Cannot save RO\\LOT1.PLT: permission denied.").substr(0, 53));
    EXPECT_EQ(readBytes(dir / "RO" / "LOT1.PLT"), "S0000E1\r\n");
    EXPECT_EQ(namesIn(dir / "RO"), std::vector<std::string>{"LOT1.PLT"});
    EXPECT_EQ(courses(), (std::vector<std::string>{"N4530E123.45", "S1200W50", "N9000W10.5"}));
}

// Failures any user meets: a full disk part way, a directory that does not exist, a name with a
// drive (the habit from DOS). None leaves a half-written or temporary file, the old pair stays
// whole, and so does the plat in memory.
TEST_F(PlatFiles, AFailedSaveSaysWhyAndLeavesTheOldFilesAndThePlat) {
    writeBytes(dir / "LOT1.PLT", "S0000E1\r\n");
    writeBytes(dir / "LOT1.ARC", "5.00000000\r\n");
    enterThreeCourses();
    plat.arcAreaTotal = 1234.5;
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {{"LOT1<Enter>", "Cannot save LOT1.PLT: file too large."},
                 {"NODIR\\LOT1<Enter>", "Cannot save NODIR\\LOT1.PLT: no such directory."},
                 {"C:LOT1<Enter>", "Cannot save C:LOT1.PLT: no such directory."}};
    for (const auto& c : cases) {
        r.io.clearEvents();
        test::RunResult result{End::RuntimeError, 0};
        {
            test::FileSizeLimit limit(16);  // room for the arc line, not for the plat
            result = save(c.keys);
        }
        EXPECT_EQ(result.end, End::Exit) << c.keys;
        EXPECT_EQ(rowDuringPause(1).substr(0, 53), padded(c.message).substr(0, 53)) << c.keys;
        EXPECT_EQ(pauses(), std::vector<int>({100, 1200})) << c.keys;
        EXPECT_EQ(r.row(1).substr(0, 53), std::string(53, ' ')) << c.keys;
        EXPECT_EQ(readBytes(dir / "LOT1.PLT"), "S0000E1\r\n") << c.keys;
        EXPECT_EQ(readBytes(dir / "LOT1.ARC"), "5.00000000\r\n") << c.keys;
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"LOT1.ARC", "LOT1.PLT"})) << c.keys;
        EXPECT_EQ(courses().size(), 3u) << c.keys;
        EXPECT_EQ(plat.arcAreaTotal, 1234.5) << c.keys;
    }
}

TEST_F(PlatFiles, AnArcFileThatCannotBeWrittenIsNamed) {
    fs::create_directory(dir / "LOT1.ARC");
    writeBytes(dir / "LOT1.ARC" / "inside", "x");
    enterThreeCourses();
    plat.arcAreaTotal = 1234.5;
    EXPECT_EQ(save("LOT1<Enter>").end, End::Exit);
    EXPECT_EQ(rowDuringPause(1).substr(0, 53),
              padded("Cannot save LOT1.ARC: a directory has that name.").substr(0, 53));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"LOT1.ARC"});
}

TEST_F(PlatFiles, TheAngleModeComesFromTheFirstLine) {
    writeBytes(dir / "SEC.PLT", "N453015W200\r\nN4530W200\r\n");
    writeBytes(dir / "MIN.PLT", "N4530W200\r\nN453015W200\r\n");
    load("SEC<Enter>");
    EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
    load("MIN<Enter>");
    EXPECT_EQ(plat.angleMode, AngleMode::Minutes);
}

TEST_F(PlatFiles, LoadingReplacesThePlatLineByLine) {
    appendCourse(plat, "S1111W11");
    plat.distanceUnit = DistanceUnit::Chains;
    plat.arcAreaTotal = 99;
    r.program.editing.lineNumber = 2;
    writeBytes(dir / "lot1.plt", "N4530E123.45\nN4530E1234567890123456789\r\n\r\nS1200W50");
    EXPECT_EQ(load("LOT1<Enter>").end, End::Exit);
    EXPECT_EQ(courses(),
              (std::vector<std::string>{"N4530E123.45", "N4530E123456789012", "", "S1200W50"}));
    const CourseList& list = plat.list;
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.firstCourse, list.head);
    EXPECT_EQ(list.tail->text, "S1200W50");
    EXPECT_EQ(list.lastCourse, list.tail);
    EXPECT_EQ(plat.arcAreaTotal, 0);  // no arc file
    EXPECT_EQ(plat.distanceUnit, DistanceUnit::Chains);
    EXPECT_EQ(r.program.editing.lineNumber, 0);
    EXPECT_EQ(r.io.pauses(), std::vector<int>{100});
    // Appending after a load goes on from the loaded end.
    appendCourse(plat, "N0000E1");
    EXPECT_EQ(plat.list.count, 5);
    EXPECT_EQ(courses().back(), "N0000E1");
}

// Files from other machines: DOS editors end a text file with Control-Z, old Macintosh files end
// their lines with CR alone. Neither mark becomes part of a course or a course of its own.
TEST_F(PlatFiles, ADosFilesEndMarkAndMacintoshLineEndsLoadAsTheirCourses) {
    writeBytes(dir / "DOS.PLT", "N4530E123.45\r\nS1200W50\r\n\x1a");
    writeBytes(dir / "DOS.ARC", "1234.50000000\r\n\x1a");
    load("DOS<Enter>");
    EXPECT_EQ(courses(), (std::vector<std::string>{"N4530E123.45", "S1200W50"}));
    EXPECT_EQ(plat.list.count, 2);
    EXPECT_EQ(plat.arcAreaTotal, 1234.5);

    writeBytes(dir / "MAC.PLT", "N453015E123.45\rS120000W50\rN900000W10.5\r");
    load("MAC<Enter>");
    EXPECT_EQ(courses(),
              (std::vector<std::string>{"N453015E123.45", "S120000W50", "N900000W10.5"}));
    EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
}

// A plat typed in a text editor: a byte-order mark before the first line, blanks and tabs after
// a course, empty lines after the last. Each would otherwise have been a course: the mark hides
// the first line's letter (and the seconds mode), a distance with blanks after it reads as 0 feet.
// An empty line between courses is kept, as it is a line of the plat.
TEST_F(PlatFiles, AFileAsATextEditorSavesItLoadsAsItsCourses) {
    writeBytes(
        dir / "EDITOR.PLT",
        "\xEF\xBB\xBFN453015E123.45  \r\nS120000W50\t\r\n\r\nN900000W10.5 \r\n\r\n   \r\n\r\n");
    load("EDITOR<Enter>");
    EXPECT_EQ(courses(),
              (std::vector<std::string>{"N453015E123.45", "S120000W50", "", "N900000W10.5"}));
    EXPECT_EQ(plat.list.count, 4);
    EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
    // A line of blanks past a course's 18 characters is still a course, not a longer line.
    writeBytes(dir / "WIDE.PLT", "N4530E123.45" + std::string(30, ' ') + "\r\n");
    load("WIDE<Enter>");
    EXPECT_EQ(courses(), std::vector<std::string>{"N4530E123.45"});
}

TEST_F(PlatFiles, TheArcFileGivesTheArcArea) {
    struct Case {
        const char* arcBytes;
        double area;
    } cases[] = {{"1234.50000000\r\n", 1234.5},
                 {"-0.25000000\n", -0.25},
                 {"  12.5\r\n", 12.5},
                 {"not a number\r\n", 0},
                 {"", 0}};
    writeBytes(dir / "LOT1.PLT", kThreeCourses);
    for (const auto& c : cases) {
        writeBytes(dir / "LOT1.ARC", c.arcBytes);
        plat.arcAreaTotal = 7;
        load("LOT1<Enter>");
        EXPECT_EQ(plat.arcAreaTotal, c.area) << c.arcBytes;
    }
}

// The plat being edited may be the only copy of what was typed: a name not on file keeps it.
TEST_F(PlatFiles, AMissingFileKeepsThePlat) {
    appendCourse(plat, "S111111W11");
    plat.angleMode = AngleMode::Seconds;
    plat.distanceUnit = DistanceUnit::Chains;
    plat.arcAreaTotal = 99;
    for (const char* name : {"LOT9<Enter>", "C:LOT1<Enter>"}) {
        writeBytes(dir / "LOT1.PLT", kThreeCourses);
        r.io.clearEvents();
        load(name);
        EXPECT_EQ(r.io.pauses(), (std::vector<int>{100, 1200})) << name;
        EXPECT_EQ(rowDuringPause(1).substr(0, 27), "No plat file by that name. ") << name;
        EXPECT_EQ(r.text(1, 1, 26), std::string(26, ' '));
        EXPECT_EQ(courses(), std::vector<std::string>{"S111111W11"}) << name;
        EXPECT_EQ(plat.list.count, 1);
        EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
        EXPECT_EQ(plat.distanceUnit, DistanceUnit::Chains);
        EXPECT_EQ(plat.arcAreaTotal, 99);
    }
}

// The file is there when its name is typed and gone when Enter is pressed, as another program on
// the machine may remove it.
TEST_F(PlatFiles, AFileThatVanishesBeforeItIsReadIsNoFile) {
    appendCourse(plat, "S1200W50");
    writeBytes(dir / "LOT1.PLT", kThreeCourses);
    r.io.onKeyRead([&] {
        if (r.io.keysLeft() == 1) fs::remove(dir / "LOT1.PLT");
    });
    const auto result = load("LOT1<Enter>");
    r.io.onKeyRead({});
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(rowDuringPause(1).substr(0, 27), "No plat file by that name. ");
    EXPECT_EQ(courses(), std::vector<std::string>{"S1200W50"});
}

// The directory the program works in is removed while it runs: a save says so and keeps the plat.
TEST_F(PlatFiles, ASaveIntoACurrentDirectoryRemovedMeanwhileSaysSo) {
    fs::create_directory(dir / "WORK");
    r.io.setCurrentDirectory(dir / "WORK");
    enterThreeCourses();
    fs::remove(dir / "WORK");
    const auto result = save("LOT1<Enter>");
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(rowDuringPause(1).substr(0, 40), "Cannot save LOT1.PLT: no such directory.");
    EXPECT_EQ(courses().size(), 3u);
    EXPECT_FALSE(fs::exists(dir / "WORK"));
}

TEST_F(PlatFiles, AnEmptyFileGivesAnEmptyPlatAndKeepsTheAngleMode) {
    appendCourse(plat, "S111111W11");
    plat.angleMode = AngleMode::Seconds;
    writeBytes(dir / "EMPTY.PLT", "");
    load("EMPTY<Enter>");
    EXPECT_EQ(plat.list.head, nullptr);
    EXPECT_EQ(plat.list.count, 0);
    EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
}

TEST_F(PlatFiles, ALoadCancelsAPendingCorrection) {
    writeBytes(dir / "LOT1.PLT", kThreeCourses);
    for (const char* name : {"LOT1<Enter>", "<Enter>"}) {
        r.program.editing = EditingState{};
        r.program.editing.correcting = true;
        r.program.editing.inserting = true;
        r.program.editing.lineNumber = 3;
        load(name);
        EXPECT_FALSE(r.program.editing.correcting) << name;
        EXPECT_FALSE(r.program.editing.inserting) << name;
        EXPECT_EQ(r.program.editing.lineNumber, 0) << name;
    }
}

// One line more than a plat holds is refused as a whole, and the plat stays as it was.
TEST_F(PlatFiles, ThirtyTwoThousandSevenHundredSixtySevenLinesAndNoMore) {
    std::string lines;
    for (int i = 0; i < 32767; ++i)
        lines += "N4530E1\r\n";
    writeBytes(dir / "FULL.PLT", lines);
    writeBytes(dir / "OVER.PLT", "N453015W2\r\n" + lines);
    writeBytes(dir / "OVER.ARC", "5.0\r\n");
    EXPECT_EQ(load("FULL<Enter>").end, End::Exit);
    EXPECT_EQ(plat.list.count, 32767);
    r.io.clearEvents();
    plat.arcAreaTotal = 2;
    const auto over = load("OVER<Enter>");
    EXPECT_EQ(over.end, End::Exit);
    const std::string message = "OVER.PLT has over 32,767 courses; not loaded.";
    EXPECT_EQ(rowDuringPause(1).substr(0, message.size() + 1), message + " ");
    EXPECT_EQ(r.text(1, 1, 53), std::string(53, ' '));
    EXPECT_EQ(plat.list.count, 32767);
    EXPECT_EQ(plat.list.head->text, "N4530E1");
    EXPECT_EQ(plat.angleMode, AngleMode::Minutes);
    EXPECT_EQ(plat.arcAreaTotal, 2);
}

TEST_F(PlatFiles, ErasingNamesWhatWasErased) {
    struct Case {
        std::vector<const char*> files;
        std::string message;
    } cases[] = {
        {{"LOT1.PLT", "LOT1.ARC"}, "LOT1.ARC and LOT1.PLT have been erased."},
        {{"LOT1.PLT"}, "LOT1.PLT has been erased."},
        {{}, std::string(7, ' ') + "No plat file by that name."},
        {{"LOT1.ARC"}, std::string(7, ' ') + "No plat file by that name."},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        for (const char* f : c.files)
            writeBytes(run.io.directory() / f, "x\r\n");
        run.runPart("LOT1<Enter>", erasePlat);
        EXPECT_EQ(run.io.pauses(), (std::vector<int>{100, 1000})) << c.message;
        EXPECT_EQ(run.io.events().back().screen.rowText(1, 1, static_cast<int>(c.message.size())),
                  c.message);
        // An arc file without its plat file is not touched.
        const bool arcOnly = c.files.size() == 1 && std::string(c.files[0]) == "LOT1.ARC";
        EXPECT_EQ(namesIn(run.io.directory()),
                  arcOnly ? std::vector<std::string>{"LOT1.ARC"} : std::vector<std::string>{});
    }
}

TEST_F(PlatFiles, ErasingFindsFilesInAnyCaseButNotDirectories) {
    writeBytes(dir / "lot1.plt", "");
    writeBytes(dir / "Lot1.Arc", "");
    fs::create_directory(dir / "LOT2.PLT");
    erase("LOT1<Enter>");
    EXPECT_EQ(r.row(1).substr(0, 40), "LOT1.ARC and LOT1.PLT have been erased. ");
    erase("LOT2<Enter>");
    EXPECT_EQ(r.row(1).substr(0, 33), "       No plat file by that name.");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"LOT2.PLT"});
}

TEST_F(PlatFiles, EnterAloneAtAnyPromptDoesNothing) {
    writeBytes(dir / "LOT1.PLT", kThreeCourses);
    writeBytes(dir / "LOT1.ARC", "1.00000000\r\n");
    enterThreeCourses();
    plat.angleMode = AngleMode::Seconds;
    plat.distanceUnit = DistanceUnit::Chains;
    plat.arcAreaTotal = 5;
    save("<Enter>");
    load("<Enter>");
    erase("<Enter>");
    EXPECT_EQ(r.io.pauses(), (std::vector<int>{100, 100, 100}));  // the fields' beeps only
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"LOT1.ARC", "LOT1.PLT"}));
    EXPECT_EQ(readBytes(dir / "LOT1.PLT"), kThreeCourses);
    EXPECT_EQ(courses().size(), 3u);
    EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
    EXPECT_EQ(plat.distanceUnit, DistanceUnit::Chains);
    EXPECT_EQ(plat.arcAreaTotal, 5);
}

TEST_F(PlatFiles, ASavedPlatLoadsBackAsItWas) {
    for (const char* course : {"N453015E123.45", "S120000W50A", "N900000W10.5C"})
        appendCourse(plat, course);
    plat.arcAreaTotal = 1234.5;
    save("LOT1<Enter>");
    releaseArena(plat);
    plat.angleMode = AngleMode::Minutes;
    load("LOT1<Enter>");
    EXPECT_EQ(courses(),
              (std::vector<std::string>{"N453015E123.45", "S120000W50A", "N900000W10.5C"}));
    EXPECT_EQ(plat.angleMode, AngleMode::Seconds);
    EXPECT_EQ(plat.arcAreaTotal, 1234.5);
}

}  // namespace
}  // namespace veldorin
