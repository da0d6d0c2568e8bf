#include "terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace veldorin::terminal_keys {
namespace {

std::string ext(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}
std::string one(int c) {
    return std::string(1, static_cast<char>(c));
}

Input character(int c) {
    return {false, c};
}
Input keyCode(int c) {
    return {true, c};
}

// Input that has already arrived, as ncurses would hand it over without waiting.
struct Arrived {
    std::deque<Input> inputs;
    explicit Arrived(std::string_view text) {
        for (char c : text)
            inputs.push_back(character(static_cast<unsigned char>(c)));
    }
    Arrived(std::initializer_list<Input> list) : inputs(list) {}
    std::function<std::optional<Input>()> source() {
        return [this]() -> std::optional<Input> {
            if (inputs.empty()) return std::nullopt;
            Input i = inputs.front();
            inputs.pop_front();
            return i;
        };
    }
};

std::string keysOf(Input first) {
    Arrived none{};
    return decode(first, none.source()).keys;
}

TEST(TerminalKeys, KeyCodesBecomeThePcKeys) {
    struct Case {
        int code;
        std::string pc;
    };
    const Case cases[] = {
        {KEY_F(1), ext(key::kF1)},
        {KEY_F(10), ext(key::kF10)},
        {KEY_F(13), ext(key::shiftF(1))},
        {KEY_F(21), ext(key::shiftF(9))},
        {KEY_F(22), ext(key::shiftF(10))},
        {KEY_F(25), ext(key::controlF(1))},
        {KEY_F(26), ext(key::controlF(2))},
        {KEY_F(33), ext(key::controlF(9))},
        {KEY_F(49), ext(key::altF(1))},
        {KEY_F(58), ext(key::altF(10))},
        {KEY_UP, ext(key::kUp)},
        {KEY_DOWN, ext(key::kDown)},
        {KEY_LEFT, ext(key::kLeft)},
        {KEY_RIGHT, ext(key::kRight)},
        {KEY_HOME, ext(key::kHome)},
        {KEY_FIND, ext(key::kHome)},
        {KEY_END, ext(key::kEnd)},
        {KEY_SELECT, ext(key::kEnd)},
        {KEY_PPAGE, ext(key::kPgUp)},
        {KEY_NPAGE, ext(key::kPgDn)},
        {KEY_IC, ext(key::kIns)},
        {KEY_DC, ext(key::kDel)},
        {KEY_BTAB, ext(15)},
        {KEY_ENTER, one(key::kEnter)},
        {KEY_BACKSPACE, one(key::kBackspace)},
        // Keys the PC keyboard service did not report, and codes ncurses invents at run time.
        {KEY_F(11), ""},
        {KEY_F(12), ""},
        {KEY_F(37), ""},
        {KEY_MOUSE, ""},
        {543, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(keyCode(c.code)), c.pc) << keyname(c.code);
}

TEST(TerminalKeys, OwnCodesOfTheExtraSequences) {
    struct Case {
        std::string_view bytes;
        std::string pc;
    };
    const Case cases[] = {
        {"\033OP", ext(key::kF1)},
        {"\033[21~", ext(key::kF10)},
        {"\033[20;2~", ext(key::shiftF(9))},
        {"\033[21;2~", ext(key::shiftF(10))},
        {"\033[1;5P", ext(key::controlF(1))},
        {"\033[20;5~", ext(key::controlF(9))},
        {"\033[1;3S", ext(key::altF(4))},
        {"\033[21;3~", ext(key::altF(10))},
        {"\033[1~", ext(key::kHome)},
        {"\033OH", ext(key::kHome)},
        {"\033[4~", ext(key::kEnd)},
        {"\033OF", ext(key::kEnd)},
        {"\033[5~", ext(key::kPgUp)},
        {"\033[6~", ext(key::kPgDn)},
        {"\033[3~", ext(key::kDel)},
        {"\033[2~", ext(key::kIns)},
        {"\033OA", ext(key::kUp)},
        {"\033[D", ext(key::kLeft)},
        {"\033OM", one(key::kEnter)},
        {"\033Oq", "1"},
        {"\033On", "."},
    };
    const auto extra = extraSequences();
    for (const auto& c : cases) {
        std::size_t index = extra.size();
        for (std::size_t i = 0; i < extra.size(); ++i)
            if (extra[i].bytes == c.bytes) index = i;
        ASSERT_LT(index, extra.size()) << "missing " << c.bytes.substr(1);
        EXPECT_EQ(keysOf(keyCode(ownKeyCode(index))), c.pc) << c.bytes.substr(1);
    }
}

TEST(TerminalKeys, ExtraSequencesAreDistinctEscapeSequences) {
    // ncurses refuses a second definition of the same bytes, which would leave a key unmapped.
    std::set<std::string_view> seen;
    for (const auto& e : extraSequences()) {
        const std::string_view bytes = e.bytes;
        EXPECT_EQ(bytes.substr(0, 1), "\033") << bytes;
        EXPECT_GE(bytes.size(), 3u) << bytes;
        EXPECT_TRUE(seen.insert(bytes).second) << "twice: " << bytes.substr(1);
    }
    EXPECT_LT(ownKeyCode(extraSequences().size()), 65536);
}

TEST(TerminalKeys, TypedCharactersBecomeCodePage437) {
    struct Case {
        char32_t ch;
        std::string pc;
    };
    const Case cases[] = {
        {U'a', "a"},
        {U'7', "7"},
        {U'\t', "\t"},
        {U'\r', one(key::kEnter)},
        {8, one(key::kBackspace)},
        {127, one(key::kBackspace)},
        {0, ext(3)},  // Control-Space, as the PC's Control-@
        {U'é', one(130)},
        {U'°', one(248)},
        {U'═', one(205)},
        {U'中', ""},
        {U'€', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(character(static_cast<int>(c.ch))), c.pc) << static_cast<unsigned>(c.ch);
}

TEST(TerminalKeys, ControlCInterrupts) {
    Arrived none{};
    const auto d = decode(character(3), none.source());
    EXPECT_TRUE(d.interrupt);
    EXPECT_EQ(d.keys, "");
}

TEST(TerminalKeys, ResizeIsReportedNotDelivered) {
    Arrived none{};
    const auto d = decode(keyCode(KEY_RESIZE), none.source());
    EXPECT_TRUE(d.resized);
    EXPECT_EQ(d.keys, "");
}

TEST(TerminalKeys, EscapeAloneIsTheEscKey) {
    Arrived none{};
    EXPECT_EQ(decode(character(27), none.source()).keys, one(key::kEsc));
}

TEST(TerminalKeys, UnknownSequencesAreSwallowedToTheirFinalByte) {
    struct Case {
        std::string_view rest;  // what had arrived after the Esc
        std::string keys;
        std::size_t left;  // inputs still waiting afterwards
    };
    const Case cases[] = {
        {"[99;5~x", "", 1},                     // the x after the sequence is the next key
        {"[1;5A", "", 0},   {"[?1;2c", "", 0},  // a terminal's answer to a query
        {"Oz", "", 0},      {"[", "", 0},       // cut short: nothing left to deliver
        {"[12", "", 0},     {"\033", "\033\033", 0},
    };
    for (const auto& c : cases) {
        Arrived arrived(c.rest);
        const auto d = decode(character(27), arrived.source());
        EXPECT_EQ(d.keys, c.keys) << c.rest;
        EXPECT_EQ(arrived.inputs.size(), c.left) << c.rest;
    }
}

// Alt and a key arrives as Esc with the key behind it. It is the PC's extended key, which no
// prompt takes for Esc: Alt-Y must not answer "exit" by itself.
TEST(TerminalKeys, AltAndAKeyIsTheExtendedKeyNeverEsc) {
    struct Case {
        std::string_view rest;
        std::string keys;
    };
    const Case cases[] = {
        {"q", ext(16)},
        {"p", ext(25)},
        {"l", ext(38)},
        {"z", ext(44)},
        {"y", ext(21)},
        {"n", ext(49)},
        {"Y", ext(21)},
        {"O", ext(24)},
        {"-", ext(130)},
        {"=", ext(131)},
        {" ", " "},
        // What the PC's keyboard service did not report comes to nothing.
        {"[", ""},
        {".", ""},
        {"\r", ""},
        {"\x7f", ""},
    };
    for (const auto& c : cases) {
        Arrived arrived(c.rest);
        const auto d = decode(character(27), arrived.source());
        EXPECT_EQ(d.keys, c.keys) << c.rest;
        EXPECT_TRUE(arrived.inputs.empty()) << c.rest;
    }
    Arrived accented{character(U'é')};
    EXPECT_EQ(decode(character(27), accented.source()).keys, "");
    // Every letter has a code of its own.
    std::set<std::string> letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        Arrived arrived(std::string(1, c));
        letters.insert(decode(character(27), arrived.source()).keys);
    }
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.count(""), 0u);
}

// The function keys a desktop may keep for itself have alternatives: each is exactly the code
// of its key, so that it acts as that key wherever the key is read.
TEST(TerminalKeys, AltAlternativesAreTheCodesOfTheirKeys) {
    struct Case {
        std::string_view rest;
        std::string keys;
    };
    const Case cases[] = {
        {"1", ext(key::altF(1))},     {"2", ext(key::altF(2))},     {"3", ext(key::altF(3))},
        {"4", ext(key::altF(4))},     {"5", ext(key::altF(5))},     {"6", ext(key::altF(6))},
        {"7", ext(key::altF(7))},     {"8", ext(key::altF(8))},     {"9", ext(key::altF(9))},
        {"0", ext(key::altF(10))},    {"r", ext(key::f(1))},        {"h", ext(key::f(10))},
        {"c", ext(key::shiftF(9))},   {"m", ext(key::shiftF(10))},  {"u", ext(key::controlF(1))},
        {"a", ext(key::controlF(2))}, {"i", ext(key::controlF(9))}, {"d", ext(key::altF(9))},
        {"R", ext(key::f(1))},        {"D", ext(key::altF(9))},
    };
    for (const auto& c : cases) {
        Arrived arrived(c.rest);
        const auto d = decode(character(27), arrived.source());
        EXPECT_EQ(d.keys, c.keys) << c.rest;
        EXPECT_TRUE(arrived.inputs.empty()) << c.rest;
    }
    // The same codes as the keys themselves, as ncurses reports them.
    EXPECT_EQ(keysOf(keyCode(KEY_F(1))), ext(key::f(1)));
    EXPECT_EQ(keysOf(keyCode(KEY_F(57))), ext(key::altF(9)));
    // A lone Esc is still the Esc key, which asks to confirm the exit.
    Arrived none{};
    EXPECT_EQ(decode(character(27), none.source()).keys, one(key::kEsc));
}

TEST(TerminalKeys, KeyInsideABrokenSequenceIsKept) {
    Arrived arrived{character('['), character('1'), keyCode(KEY_UP), character('x')};
    const auto d = decode(character(27), arrived.source());
    EXPECT_EQ(d.keys, ext(key::kUp));
    ASSERT_EQ(arrived.inputs.size(), 1u);
}

TEST(TerminalKeys, EscThenAKeyGivesBoth) {
    Arrived up{keyCode(KEY_UP)};
    EXPECT_EQ(decode(character(27), up.source()).keys, one(key::kEsc) + ext(key::kUp));

    Arrived interrupt{character(3)};
    const auto d = decode(character(27), interrupt.source());
    EXPECT_TRUE(d.interrupt);
}

}  // namespace
}  // namespace veldorin::terminal_keys
