#include "files/file_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "shell/main_menu.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::End;
using test::ProgramRun;
using test::writeBytes;

const std::string kBlankRow(80, ' ');

std::string rule() {
    std::string out;
    for (int i = 0; i < 80; ++i)
        out += "═";
    return out;
}

std::string names(std::initializer_list<const char*> list) {
    std::string out;
    for (const char* name : list)
        out += padLeft(name, 16);
    return out;
}

std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

struct FileMenu : ::testing::Test {
    ProgramRun r;
    const fs::path dir = r.io.directory();

    // The menu and what the main menu does after it.
    test::RunResult menu(std::string_view keys) {
        return r.runPart(keys, [](Program& p) {
            if (fileManagementMenu(p) == AfterFileMenu::EditPlat) runEntryEditor(p);
        });
    }
    test::RunResult listing(std::string_view keys) { return r.runPart(keys, listPlatsInPath); }
    std::vector<std::string> courses() const {
        std::vector<std::string> out;
        for (const CourseNode* n = r.program.plat.list.head; n; n = n->next)
            out.push_back(n->text);
        return out;
    }
    int bells() const {
        int n = 0;
        for (const auto& e : r.io.events())
            n += e.kind == HeadlessEvent::Kind::Bell;
        return n;
    }
};

TEST(PlatEntries, TheThreeCharactersAfterTheFirstPointArePltInAnyCase) {
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {{"LOT1.PLT", true}, {"lot1.plt", true},  {"Lot1.Plt", true},  {"PLTDATA", true},
                 {"PLT", true},      {"pltx", true},      {"LOT1.PLTX", true}, {"A.PLT.BAK", true},
                 {".plt", true},     {"LOT1.ARC", false}, {"A.B.PLT", false},  {"PL", false},
                 {"LOT1.PL", false}, {"XPLT", false},     {"", false},         {"DATA.TXT", false},
                 {"LOT1.", false},   {"..", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isPlatEntry(c.name), c.listed) << c.name;
}

// The whole menu screen, row by row, as laid out by its line ends.
TEST_F(FileMenu, Layout) {
    r.program.con.monitorType = "C";
    menu("05x94");
    const std::string choices[] = {
        "        1. Recall a Plat File to Memory", "        2. Erase A File                ",
        "        3. List Plat Files             ", "        4. Return to Main Menu         "};
    std::vector<std::string> expected(26, kBlankRow);
    expected[7] = padded(std::string(31, ' ') + "  FILE MANAGEMENT");
    expected[8] = rule();
    for (int i = 0; i < 4; ++i)
        expected[10 + 2 * i] = padded(std::string(20, ' ') + choices[i]);
    expected[19] = rule();
    expected[21] = padded("   Select : 4");
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(r.row(row), expected[row]) << "row " << row;
    EXPECT_EQ(r.cell(40, 7).fg, 11);
    EXPECT_EQ(r.cell(1, 8).fg, 11);
    EXPECT_EQ(r.cell(1, 8).bg, 0);
    EXPECT_EQ(r.cell(13, 21).fg, 11);
    EXPECT_EQ(r.io.keysLeft(), 0u);
}

TEST_F(FileMenu, RecallLoadsThePlatAndOpensTheEntryEditor) {
    writeBytes(dir / "LOT1.PLT", "N453015E123.45\r\nS120000W50\r\n");
    menu("1LOT1<Enter><S-F10>");
    EXPECT_EQ(courses(), (std::vector<std::string>{"N453015E123.45", "S120000W50"}));
    EXPECT_EQ(r.program.plat.angleMode, AngleMode::Seconds);
    EXPECT_EQ(r.program.editing.returnToMenu, true);  // the editor ran and was left
}

// A plat file's lines are shown as they are, a control in one as its character.
TEST_F(FileMenu, ControlsInPlatLinesAreShownAsCharacters) {
    writeBytes(dir / "LOT1.PLT", "N45\a0E1\b2\x1b[2J\r\nS1200W50\r\n");
    menu("1LOT1<Enter>");
    EXPECT_EQ(r.text(43, 1, 28), "   1.  N 45 •0 E 1◘2←[2J    ");
    EXPECT_EQ(r.text(43, 2, 28), "   2.  S 12 00 W 50         ");
    EXPECT_EQ(bells(), 0);
}

TEST_F(FileMenu, RecallOfAMissingFileOpensTheEditorOnAnEmptyPlat) {
    r.program.plat.angleMode = AngleMode::Seconds;
    r.program.plat.distanceUnit = DistanceUnit::Chains;
    menu("1LOT9<Enter><S-F10>");
    EXPECT_EQ(r.io.pauses(), (std::vector<int>{100, 1200}));
    const auto& events = r.io.events();
    const auto message = std::find_if(events.begin(), events.end(),
                                      [](const HeadlessEvent& e) { return e.value == 1200; });
    ASSERT_NE(message, events.end());
    EXPECT_EQ(message->screen.rowText(1, 1, 26), "No plat file by that name.");
    EXPECT_EQ(r.program.plat.list.count, 0);
    EXPECT_EQ(r.program.plat.angleMode, AngleMode::Minutes);
    EXPECT_EQ(r.program.plat.distanceUnit, DistanceUnit::Feet);
    EXPECT_EQ(r.program.editing.returnToMenu, true);
}

TEST_F(FileMenu, EraseThenTheEditingStateIsReset) {
    writeBytes(dir / "LOT1.PLT", "N4530E1\r\n");
    r.program.editing.correcting = true;
    r.program.editing.lineNumber = 2;
    menu("2LOT1<Enter>");
    EXPECT_FALSE(fs::exists(dir / "LOT1.PLT"));
    EXPECT_EQ(r.row(1).substr(0, 25), "LOT1.PLT has been erased.");
    EXPECT_FALSE(r.program.editing.correcting);
    EXPECT_EQ(r.program.editing.lineNumber, 0);
}

// The listing's heading, five names to a row right-aligned in 16 columns, in name order, the
// first entry included; a name without a point counts by its first three characters, and a
// directory is listed like a file.
TEST_F(FileMenu, ListsThePlatFilesOfTheCurrentDirectory) {
    r.program.con.monitorType = "C";
    for (const char* f :
         {"AAA.PLT", "NOTES.TXT", "PLTDATA", "lot2.plt", "LOT2.ARC", "b.plt", "C.PLT", "D.PLT"})
        writeBytes(dir / f, "");
    fs::create_directory(dir / "X.PLT");
    const auto result = listing("<Enter>x");
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(r.row(1), padded("     Plats on file : " + dir.string()));
    EXPECT_EQ(r.row(2), kBlankRow);
    EXPECT_EQ(r.row(3), names({"AAA.PLT", "C.PLT", "D.PLT", "PLTDATA", "X.PLT"}));
    EXPECT_EQ(r.row(4), padded(names({"b.plt", "lot2.plt"})));
    EXPECT_EQ(r.row(5), kBlankRow);
    EXPECT_EQ(r.row(6), padded("PRESS ANY KEY TO CONTINUE"));
    EXPECT_EQ(r.cell(6, 1).fg, 11);
    EXPECT_EQ(r.cell(16, 3).fg, 7);
    EXPECT_EQ(r.cell(1, 6).fg, 11);
    // The key that ended the pause is still to be read.
    EXPECT_EQ(r.io.keysLeft(), 1u);
}

// A host name may hold any byte but "/". Shown as written, its controls would move the cursor,
// ring the bell or start a sequence on the user's terminal; each is shown as its character.
TEST_F(FileMenu, ControlsInNamesAreListedAsCharacters) {
    for (const char* f : {"\x1b[2J\x1b[H\rBAD.PLT", "LOT1.PLT", "Z\a\bQ\n.PLT"})
        writeBytes(dir / f, "");
    listing("<Enter>x");
    EXPECT_EQ(r.text(1, 3, 48), " ←[2J←[H♪BAD.PLT        LOT1.PLT       Z•◘Q◙.PLT");
    EXPECT_EQ(r.text(49, 3, 32), std::string(32, ' '));
    EXPECT_EQ(r.row(4), kBlankRow);
    EXPECT_EQ(bells(), 0);
    EXPECT_EQ(r.row(5), padded("PRESS ANY KEY TO CONTINUE"));
}

TEST_F(FileMenu, ADirectoryWithoutPlatsShowsOnlyTheHeading) {
    writeBytes(dir / "LOT1.ARC", "");
    listing("<Enter>x");
    EXPECT_EQ(r.row(1), padded("     Plats on file : " + dir.string()));
    EXPECT_EQ(r.row(2), kBlankRow);
    EXPECT_EQ(r.row(3), kBlankRow);
    EXPECT_EQ(r.row(4), kBlankRow);
    EXPECT_EQ(r.row(5), padded("PRESS ANY KEY TO CONTINUE"));
}

TEST_F(FileMenu, APathIsAskedAgainUntilItCanBeMadeCurrentThenTheDirectoryIsRestored) {
    fs::create_directories(dir / "Plats" / "Lot");
    writeBytes(dir / "Plats" / "Lot" / "lot1.plt", "");
    writeBytes(dir / "NOTADIR", "");
    r.program.editing.inserting = true;
    r.program.editing.correcting = true;
    listing("NOPE<Enter>C:\\<Enter>NOTADIR<Enter>PLATS\\LOT<Enter>x");
    EXPECT_EQ(bells(), 3);
    const auto& events = r.io.events();
    const auto firstBell = std::find_if(events.begin(), events.end(), [](const HeadlessEvent& e) {
        return e.kind == HeadlessEvent::Kind::Bell;
    });
    ASSERT_NE(firstBell, events.end());
    EXPECT_EQ(firstBell->screen.rowText(1, 1, 43), "     Incorrect Path - Please Enter Again : ");
    EXPECT_EQ(r.row(1), padded("     Plats on file : " + (dir / "Plats" / "Lot").string()));
    EXPECT_EQ(r.row(3), padded(names({"lot1.plt"})));
    EXPECT_EQ(r.io.currentDirectory(), dir);
    EXPECT_FALSE(r.program.editing.inserting);
    EXPECT_FALSE(r.program.editing.correcting);
}

TEST_F(FileMenu, ThePathPromptIsOnRowOne) {
    listing("<Enter>x");
    const HeadlessEvent& beep = r.io.events().front();
    ASSERT_EQ(beep.kind, HeadlessEvent::Kind::Tone);
    EXPECT_EQ(beep.screen.rowText(1, 1, 44), "Enter Path (<Enter> only if Current Path):  ");
}

// A backslash in front is the host's root; the field takes too few characters for most absolute
// paths of a test directory, so the root itself stands for them.
TEST_F(FileMenu, AnAbsolutePathIsListedFromTheRoot) {
    listing("\\<Enter>x");
    EXPECT_EQ(r.row(1), padded("     Plats on file : /"));
    EXPECT_EQ(r.io.currentDirectory(), dir);
}

TEST_F(FileMenu, ANotedDirectoryThatIsGoneEndsTheRun) {
    r.io.setCurrentDirectory(dir / "gone");
    const auto result = listing("\\<Enter>x");
    EXPECT_EQ(result.end, End::RuntimeError);
    EXPECT_EQ(result.code, 3);
}

// From the file-management menu the key that ends the listing's pause is the main menu's choice.
TEST(FileMenuInTheProgram, TheKeyAfterAListingIsTheMainMenusChoice) {
    ProgramRun r;
    writeBytes(r.io.directory() / "LOT1.PLT", "");
    const auto result = r.run("23<Enter>5");
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(r.io.keysLeft(), 0u);
}

// The file keys of the entry screen: F6 saves what was typed, F8 brings it back, and the key that
// ends F5's pause is read by the editor (here Shift-F10, which leaves it).
TEST(FileKeysOnTheEntryScreen, SaveLoadAndList) {
    ProgramRun r;
    const auto dir = r.io.directory();
    auto editor = [](Program& p) { runEntryEditor(p); };
    auto result = r.runPart("N4530E123.45<Enter>S1200W50<Enter><F6>LOT1<Enter><S-F10>", editor);
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(test::readBytes(dir / "LOT1.PLT"), "N4530E123.45\r\nS1200W50\r\n");

    releaseArena(r.program.plat);
    result = r.runPart("<F8>LOT1<Enter><F5><Enter><S-F10>", editor);
    EXPECT_EQ(result.end, End::Exit);
    EXPECT_EQ(r.io.keysLeft(), 0u);
    EXPECT_EQ(r.program.plat.list.count, 2);
    EXPECT_EQ(r.text(43, 2, 19), "   2.  S 12 00 W 50");
    EXPECT_EQ(r.io.currentDirectory(), dir);
}

}  // namespace
}  // namespace veldorin
