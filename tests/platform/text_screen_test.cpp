#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace veldorin {
namespace {

TEST(TextScreen, PrintableCharacterAdvancesAndWrapsAfterColumn80) {
    TextScreen s;
    s.gotoXY(79, 3);
    s.write("ab");
    EXPECT_EQ(s.cell(79, 3).ch, 'a');
    EXPECT_EQ(s.cell(80, 3).ch, 'b');
    EXPECT_EQ(s.column(), 1);
    EXPECT_EQ(s.row(), 4);
}

TEST(TextScreen, WrapOnRow25ScrollsInCurrentBackground) {
    TextScreen s;
    s.gotoXY(1, 2);
    s.write("second");
    s.setBackground(4);
    s.gotoXY(80, 25);
    s.write("z");
    EXPECT_EQ(s.rowText(1, 1, 6), "second");
    EXPECT_EQ(s.cell(80, 24).ch, 'z');
    EXPECT_EQ(s.cell(1, 25).bg, 4);
    EXPECT_EQ(s.column(), 1);
    EXPECT_EQ(s.row(), 25);
}

TEST(TextScreen, LineEndOnRow25Scrolls) {
    TextScreen s;
    s.gotoXY(5, 25);
    s.write("last\r\n");
    EXPECT_EQ(s.rowText(24, 5, 8), "last");
    EXPECT_EQ(s.rowText(25), std::string(80, ' '));
    EXPECT_EQ(s.column(), 1);
    EXPECT_EQ(s.row(), 25);
}

TEST(TextScreen, ControlCharacters) {
    TextScreen s;
    s.gotoXY(10, 5);
    EXPECT_EQ(s.write("ab\a\bc"), 1);  // the bell writes nothing
    EXPECT_EQ(s.rowText(5, 10, 11), "ac");
    s.gotoXY(1, 6);
    s.write("\b\bx");  // not past column 1
    EXPECT_EQ(s.cell(1, 6).ch, 'x');
    s.write("\ry\n");
    EXPECT_EQ(s.cell(1, 6).ch, 'y');
    EXPECT_EQ(s.column(), 2);  // a bare line feed keeps the column
    EXPECT_EQ(s.row(), 7);
}

// Text from outside the program shows every byte as its character, controls included.
TEST(TextScreen, GlyphsShowControlsAsCharacters) {
    TextScreen s;
    s.gotoXY(76, 5);
    s.writeGlyphs(std::string("\a\b\n\r\x1b\0\x7f", 7));
    const char32_t shown[] = {0x2022, 0x25D8, 0x25D9, 0x266A, 0x2190, U' ', 0x2302};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.cell(76 + i, 5).ch, std::string("\a\b\n\r\x1b")[i]);
        EXPECT_EQ(cp437ToUnicode(s.cell(76 + i, 5).ch), shown[i]);
    }
    // It wraps after column 80 as any text does.
    EXPECT_EQ(cp437ToUnicode(s.cell(1, 6).ch), shown[5]);
    EXPECT_EQ(cp437ToUnicode(s.cell(2, 6).ch), shown[6]);
    EXPECT_EQ(s.column(), 3);
    EXPECT_EQ(s.row(), 6);
}

TEST(Headless, GlyphsRingNoBell) {
    HeadlessPlatform io;
    io.writeGlyphs("\a\a");
    for (const auto& e : io.events())
        EXPECT_NE(e.kind, HeadlessEvent::Kind::Bell);
    EXPECT_EQ(io.screen().column(), 3);
}

TEST(TextScreen, ColourAbove15BlinksWithLowFourBits) {
    TextScreen s;
    s.setForeground(31);
    EXPECT_EQ(s.foreground(), 15);
    EXPECT_TRUE(s.blinking());
    s.setForeground(27);
    EXPECT_EQ(s.foreground(), 11);
    EXPECT_TRUE(s.blinking());
    s.setForeground(14);
    EXPECT_FALSE(s.blinking());
}

TEST(TextScreen, ClearsUseCurrentBackgroundAndTextModeResets) {
    TextScreen s;
    s.setForeground(14);
    s.setBackground(2);
    s.clearScreen();
    EXPECT_EQ(s.cell(40, 12).bg, 2);
    s.gotoXY(70, 3);
    s.setBackground(1);
    s.clearToEndOfLine();
    EXPECT_EQ(s.cell(69, 3).bg, 2);
    EXPECT_EQ(s.cell(70, 3).bg, 1);
    EXPECT_EQ(s.cell(80, 3).bg, 1);
    EXPECT_EQ(s.column(), 70);
    s.textMode();
    EXPECT_EQ(s.foreground(), 7);
    EXPECT_EQ(s.background(), 0);
    EXPECT_EQ(s.cell(70, 3).bg, 0);
}

TEST(TextScreen, GotoOutsideScreenLeavesCursor) {
    TextScreen s;
    s.gotoXY(12, 7);
    s.gotoXY(0, 5);
    s.gotoXY(81, 5);
    s.gotoXY(5, 26);
    EXPECT_EQ(s.column(), 12);
    EXPECT_EQ(s.row(), 7);
}

TEST(Cp437, BoxAndBlockCharactersShowAsUnicode) {
    TextScreen s;
    s.write(std::string{char(201), char(205), char(187), char(186), char(200), char(188), char(219),
                        char(178), char(248)});
    EXPECT_EQ(s.rowText(1, 1, 9), "╔═╗║╚╝█▓°");
    EXPECT_EQ(unicodeToCp437(U'é'), 130);
    EXPECT_EQ(utf8ToCp437("°"), std::string(1, char(248)));
}

TEST(KeyNotation, TextAndNamedKeys) {
    using key::fromNotation;
    EXPECT_EQ(fromNotation("N45<Enter>"), "N45\r");
    EXPECT_EQ(fromNotation("<F1>"), std::string("\0\x3b", 2));
    EXPECT_EQ(fromNotation("<S-F9>"), std::string("\0\x5c", 2));
    EXPECT_EQ(fromNotation("<S-F10>"), std::string("\0\x5d", 2));
    EXPECT_EQ(fromNotation("<C-F1>"), std::string("\0\x5e", 2));
    EXPECT_EQ(fromNotation("<C-F9>"), std::string("\0\x66", 2));
    EXPECT_EQ(fromNotation("<A-F3>"), std::string("\0\x6a", 2));
    EXPECT_EQ(fromNotation("<A-F10>"), std::string("\0\x71", 2));
    EXPECT_EQ(fromNotation("<Esc><BS><lt>"), "\x1b\b<");
    EXPECT_EQ(fromNotation("<PgUp><Del>"), std::string("\0\x49\0\x53", 4));
    EXPECT_THROW(fromNotation("<F11>"), std::invalid_argument);
    EXPECT_THROW(fromNotation("<Nope>"), std::invalid_argument);
    EXPECT_THROW(fromNotation("<F1"), std::invalid_argument);
}

TEST(Headless, EmptyScriptEndsTheRunInsteadOfHanging) {
    HeadlessPlatform io;
    io.type("a");
    EXPECT_TRUE(io.keyWaiting());
    io.waitForKey();
    EXPECT_EQ(io.keysLeft(), 1u);  // neither consumes the key
    EXPECT_EQ(io.readKey(), 'a');
    EXPECT_THROW(io.readKey(), ScriptExhausted);
    EXPECT_THROW(io.waitForKey(), ScriptExhausted);
    EXPECT_THROW(
        {
            while (!io.keyWaiting()) {
            }
        },
        ScriptExhausted);
}

TEST(Headless, PausesAreVirtualAndRecordTheScreen) {
    HeadlessPlatform io;
    io.write("before");
    io.delay(800);
    io.screen().clearScreen();
    io.write("\a");
    io.tone(200);
    io.silence();
    ASSERT_EQ(io.events().size(), 4u);
    EXPECT_EQ(io.events()[0].kind, HeadlessEvent::Kind::Pause);
    EXPECT_EQ(io.events()[0].screen.rowText(1, 1, 6), "before");
    EXPECT_EQ(io.events()[1].kind, HeadlessEvent::Kind::Bell);
    EXPECT_EQ(io.events()[2].value, 200);
    EXPECT_EQ(io.events()[3].kind, HeadlessEvent::Kind::Silence);
    EXPECT_EQ(io.elapsedMs(), 800);
    EXPECT_EQ(io.pauses(), std::vector<int>{800});
}

TEST(Headless, PrinterBytesAreCapturedUnalteredInOrder) {
    HeadlessPlatform io;
    io.printerWrite(PrinterChannel::Device, std::string("\x1bG", 2));
    io.printerWrite(PrinterChannel::Report, std::string("A\r\n\0\xff", 5));
    EXPECT_EQ(io.printed(), std::string("\x1bG"
                                        "A\r\n\0\xff",
                                        7));
    EXPECT_EQ(io.printed(PrinterChannel::Report), std::string("A\r\n\0\xff", 5));
}

TEST(Headless, RunsInAPrivateDirectory) {
    std::filesystem::path dir;
    {
        HeadlessPlatform io;
        dir = io.directory();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(io.currentDirectory(), dir);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace veldorin
