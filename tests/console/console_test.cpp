#include "console/console.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace veldorin {
namespace {

struct ConsoleTest : ::testing::Test {
    HeadlessPlatform io;
    Console con{io};
    const TextScreen& screen() const { return io.screen(); }
};

TEST_F(ConsoleTest, NumberFieldKeepsDigitsAndPointsAndEndsOnEnter) {
    gotoXY(con, 10, 4);
    io.type("1x2.5.3 <Enter>");
    readNumberField(con);
    EXPECT_EQ(con.inputText, "12.5.3");
    EXPECT_EQ(con.savedColumn, 10);
    EXPECT_EQ(con.savedRow, 4);
    EXPECT_EQ(screen().rowText(4, 10, 16), "12.5.3 ");
}

TEST_F(ConsoleTest, NumberFieldBackspaceAndExtendedScanCodes) {
    gotoXY(con, 5, 2);
    // <BS> on an empty field does nothing; F1's scan code 59 is ';' and is filtered like a key;
    // Del's scan code 83 is 'S', also dropped.
    io.type("<BS>7<F1>8<BS><Del><Enter>");
    readNumberField(con);
    EXPECT_EQ(con.inputText, "7");
    EXPECT_EQ(screen().rowText(2, 5, 7), "7  ");
    EXPECT_EQ(screen().column(), 6);  // the cursor sat at the end of the text for the last key
}

TEST_F(ConsoleTest, NumberFieldEmptyEnterIsValid) {
    gotoXY(con, 3, 3);
    io.type("<BS><Enter>");
    readNumberField(con);
    EXPECT_EQ(con.inputText, "");
    EXPECT_EQ(screen().column(), 3);
}

TEST_F(ConsoleTest, NumberFieldKeepsAtMost80Characters) {
    gotoXY(con, 1, 1);
    io.type(std::string(85, '9') + "<Enter>");
    readNumberField(con);
    EXPECT_EQ(con.inputText, std::string(80, '9'));
}

TEST_F(ConsoleTest, TextFieldMarkersUpperCaseFilterAndBeep) {
    con.monitorType = "C";
    gotoXY(con, 20, 10);
    io.type("lot-1.a:\\ <Up><Enter>");
    readTextField(con, 12);
    // The Up key's scan code 72 is taken as "H".
    EXPECT_EQ(con.inputText, "LOT1A:\\H");
    EXPECT_EQ(screen().rowText(10, 20, 31), "LOT1A:\\H ▓▓▓");
    EXPECT_EQ(screen().cell(20, 10).fg, 15);
    EXPECT_EQ(screen().cell(20, 10).bg, 2);
    EXPECT_EQ(screen().cell(31, 10).bg, 0);  // markers in the colours on entry
    EXPECT_EQ(screen().foreground(), 15);
    EXPECT_EQ(screen().background(), 2);
    ASSERT_GE(io.events().size(), 3u);
    const auto& e = io.events();
    EXPECT_EQ(e[e.size() - 3].kind, HeadlessEvent::Kind::Tone);
    EXPECT_EQ(e[e.size() - 3].value, 1800);
    EXPECT_EQ(e[e.size() - 2].value, 100);
    EXPECT_EQ(e.back().kind, HeadlessEvent::Kind::Silence);
}

TEST_F(ConsoleTest, TextFieldOfLengthOneEndsWithoutEnter) {
    gotoXY(con, 1, 1);
    io.type("yZ");
    readTextField(con, 1);
    EXPECT_EQ(con.inputText, "Y");
    EXPECT_EQ(io.keysLeft(), 1u);
    EXPECT_EQ(io.events().size(), 3u);  // the beep
}

TEST_F(ConsoleTest, TextFieldBackspaceOnEmptyStaysAtFirstColumn) {
    gotoXY(con, 8, 3);
    io.type("<BS>ab<BS><BS><BS><Enter>");
    readTextField(con, 8);
    EXPECT_EQ(con.inputText, "");
    EXPECT_EQ(screen().column(), 9);  // after the blank written for Enter
}

TEST_F(ConsoleTest, TextFieldWithNoLengthWritesNoMarkers) {
    gotoXY(con, 1, 5);
    io.type("<Enter>");
    readTextField(con, 0);
    EXPECT_EQ(screen().rowText(5, 1, 3), "   ");
}

TEST_F(ConsoleTest, LineInputEchoesAndEndsOnEnter) {
    con.monitorType = "C";
    gotoXY(con, 16, 13);
    setForeground(con, 0);
    setBackground(con, 7);
    // A slip taken back, an arrow key ignored, lower case and punctuation kept, and the fifth
    // character past a limit of four dropped.
    io.type("aX<BS>-.<Left>!x<Enter>");
    EXPECT_EQ(readLine(con, 4), "a-.!");
    EXPECT_EQ(screen().rowText(13, 16, 20), "a-.! ");
    EXPECT_EQ(screen().cell(16, 13).bg, 7);
    EXPECT_EQ(screen().cell(16, 13).fg, 0);
    EXPECT_EQ(screen().column(), 20);
    EXPECT_EQ(io.keysLeft(), 0u);
    EXPECT_TRUE(io.events().empty());  // no beep
}

TEST_F(ConsoleTest, LineInputBackspaceOnEmptyStays) {
    gotoXY(con, 5, 2);
    io.type("<BS><BS>ok<Enter>");
    EXPECT_EQ(readLine(con, 60), "ok");
    EXPECT_EQ(screen().rowText(2, 1, 8), "    ok  ");
}

TEST_F(ConsoleTest, CalculatingScreen) {
    writeAt(con, 1, 1, "old");
    showCalculating(con);
    EXPECT_EQ(screen().rowText(1, 1, 3), "   ");
    EXPECT_EQ(screen().rowText(10, 33, 43), "CALCULATING");
    EXPECT_TRUE(screen().cell(33, 10).blink);
    EXPECT_EQ(screen().cell(33, 10).fg, 15);
}

TEST_F(ConsoleTest, MonochromeMapping) {
    con.monitorType = "M";
    struct Case {
        int asked, foreground, background;
    };
    for (auto [asked, fg, bg] :
         {Case{0, 0, 0}, Case{4, 0, 7}, Case{5, 7, 7}, Case{15, 7, 7}, Case{3, 0, 0}}) {
        setForeground(con, asked);
        EXPECT_EQ(screen().foreground(), fg) << asked;
        if (asked <= 7) {
            setBackground(con, asked);
            EXPECT_EQ(screen().background(), bg) << asked;
        }
    }
    textWhiteOnRed(con);
    EXPECT_EQ(screen().foreground(), 0);
    EXPECT_EQ(screen().background(), 7);
    textCyanOnBlack(con);
    EXPECT_EQ(screen().foreground(), 7);
    EXPECT_EQ(screen().background(), 0);
}

TEST_F(ConsoleTest, ColourMappingPassesThrough) {
    con.monitorType = "C";
    textYellowOnRed(con);
    EXPECT_EQ(screen().foreground(), 14);
    EXPECT_EQ(screen().background(), 4);
    textCyanOnBlack(con);
    EXPECT_EQ(screen().foreground(), 11);
    setForeground(con, 31);
    EXPECT_TRUE(screen().blinking());
}

TEST_F(ConsoleTest, UnknownMonitorTypeChangesNothing) {
    for (const char* type : {"", "X", "c"}) {
        con.monitorType = type;
        setForeground(con, 12);
        setBackground(con, 4);
        textWhiteOnRed(con);
        textYellow(con);
        EXPECT_EQ(screen().foreground(), 7) << type;
        EXPECT_EQ(screen().background(), 0) << type;
    }
}

TEST_F(ConsoleTest, WriteCentred) {
    gotoXY(con, 1, 6);
    writeCentred(con, "A Program  to Examine", 80);
    EXPECT_EQ(screen().rowText(6, 30, 50), "A Program  to Examine");
    EXPECT_EQ(screen().cell(29, 6).ch, ' ');
    gotoXY(con, 1, 7);
    writeCentred(con, "longer than four", 4);
    EXPECT_EQ(screen().rowText(7, 1, 6), "longer");
    gotoXY(con, 1, 8);
    writeCentred(con, "ab", 5);  // (5 - 2) / 2 = 1 blank
    EXPECT_EQ(screen().rowText(8, 1, 3), " ab");
}

TEST_F(ConsoleTest, PressAnyKeyLeavesTheKeyUnread) {
    gotoXY(con, 1, 1);
    io.type("q");
    pressAnyKey(con);
    EXPECT_EQ(screen().rowText(3, 1, 25), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(io.readKey(), 'q');
}

TEST_F(ConsoleTest, SingleKeyAnswersAreUpperCasedAndOthersDropped) {
    io.type("xy");
    EXPECT_EQ(readYesNo(con), 'Y');
    io.type("e7b");
    EXPECT_EQ(readKeyInRange(con, 'A', 'D'), 'B');
    io.type("0");
    EXPECT_THROW(readKeyInRange(con, '1', '6'), ScriptExhausted);
    EXPECT_TRUE(io.events().empty());  // no beep for refused keys
}

// A function key is 0 and a scan code; the scan codes of Shift-F6 ("Y") and F7-F10 ("A"-"D")
// must not answer for the user.
TEST_F(ConsoleTest, SingleKeyAnswersDropExtendedKeysWhole) {
    struct Case {
        const char* keys;
        char low, high;  // 0: readYesNo
        char answer;
    };
    for (const auto& c :
         {Case{"<S-F6>n", 0, 0, 'N'}, Case{"<S-F6><Del>y", 0, 0, 'Y'},
          Case{"<F7><F8><F9><F10>c", 'A', 'D', 'C'}, Case{"<Up><Left>2", '1', '6', '2'}}) {
        io.type(c.keys);
        const char got = c.low ? readKeyInRange(con, c.low, c.high) : readYesNo(con);
        EXPECT_EQ(got, c.answer) << c.keys;
        EXPECT_EQ(io.keysLeft(), 0u) << c.keys;
    }
    // The key after an extended key is read as a key of its own, whatever its code.
    io.typeRaw(std::string("\0Y\0\0", 4) + "N");
    EXPECT_EQ(readYesNo(con), 'N');
}

TEST_F(ConsoleTest, GotoTakesCoordinatesAsBytes) {
    gotoXY(con, 5, 5);
    gotoXY(con, 256 + 7, 256 + 9);
    EXPECT_EQ(screen().column(), 7);
    EXPECT_EQ(screen().row(), 9);
    gotoXY(con, 0, 3);
    EXPECT_EQ(screen().column(), 7);
}

TEST_F(ConsoleTest, SpacesAndNewLines) {
    gotoXY(con, 4, 2);
    spaces(con, 0);
    EXPECT_EQ(screen().column(), 4);
    spaces(con, 3);
    EXPECT_EQ(screen().column(), 7);
    newLines(con, 2);
    EXPECT_EQ(screen().column(), 1);
    EXPECT_EQ(screen().row(), 4);
}

TEST(TrimLeadingBlanks, ConsoleFormTrimsInPlaceAndLeavesTheTextInInput) {
    HeadlessPlatform io;
    Console con{io};
    std::string text = "  7";
    trimLeadingBlanks(con, text);
    EXPECT_EQ(text, "7");
    EXPECT_EQ(con.inputText, "7");
}

}  // namespace
}  // namespace veldorin
