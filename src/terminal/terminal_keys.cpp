#include "terminal/terminal_keys.h"

#include <curses.h>

#include <array>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace veldorin::terminal_keys {

namespace {

// What xterm and tmux send. F1-F4 carry a modifier as "ESC [1;mP" and F5-F10 as "ESC [n;m~",
// with m = 2 for Shift, 5 for Control and 3 for Alt.
constexpr ExtraSequence kExtraSequences[] = {
    {"\033OP", true, key::f(1)},
    {"\033OQ", true, key::f(2)},
    {"\033OR", true, key::f(3)},
    {"\033OS", true, key::f(4)},
    {"\033[15~", true, key::f(5)},
    {"\033[17~", true, key::f(6)},
    {"\033[18~", true, key::f(7)},
    {"\033[19~", true, key::f(8)},
    {"\033[20~", true, key::f(9)},
    {"\033[21~", true, key::f(10)},
    {"\033[1;2P", true, key::shiftF(1)},
    {"\033[1;2Q", true, key::shiftF(2)},
    {"\033[1;2R", true, key::shiftF(3)},
    {"\033[1;2S", true, key::shiftF(4)},
    {"\033[15;2~", true, key::shiftF(5)},
    {"\033[17;2~", true, key::shiftF(6)},
    {"\033[18;2~", true, key::shiftF(7)},
    {"\033[19;2~", true, key::shiftF(8)},
    {"\033[20;2~", true, key::shiftF(9)},
    {"\033[21;2~", true, key::shiftF(10)},
    {"\033[1;5P", true, key::controlF(1)},
    {"\033[1;5Q", true, key::controlF(2)},
    {"\033[1;5R", true, key::controlF(3)},
    {"\033[1;5S", true, key::controlF(4)},
    {"\033[15;5~", true, key::controlF(5)},
    {"\033[17;5~", true, key::controlF(6)},
    {"\033[18;5~", true, key::controlF(7)},
    {"\033[19;5~", true, key::controlF(8)},
    {"\033[20;5~", true, key::controlF(9)},
    {"\033[21;5~", true, key::controlF(10)},
    {"\033[1;3P", true, key::altF(1)},
    {"\033[1;3Q", true, key::altF(2)},
    {"\033[1;3R", true, key::altF(3)},
    {"\033[1;3S", true, key::altF(4)},
    {"\033[15;3~", true, key::altF(5)},
    {"\033[17;3~", true, key::altF(6)},
    {"\033[18;3~", true, key::altF(7)},
    {"\033[19;3~", true, key::altF(8)},
    {"\033[20;3~", true, key::altF(9)},
    {"\033[21;3~", true, key::altF(10)},
    {"\033[1~", true, key::kHome},
    {"\033OH", true, key::kHome},
    {"\033[H", true, key::kHome},
    {"\033[4~", true, key::kEnd},
    {"\033OF", true, key::kEnd},
    {"\033[F", true, key::kEnd},
    {"\033[5~", true, key::kPgUp},
    {"\033[6~", true, key::kPgDn},
    {"\033[3~", true, key::kDel},
    {"\033[2~", true, key::kIns},
    {"\033[A", true, key::kUp},
    {"\033[B", true, key::kDown},
    {"\033[C", true, key::kRight},
    {"\033[D", true, key::kLeft},
    {"\033OA", true, key::kUp},
    {"\033OB", true, key::kDown},
    {"\033OC", true, key::kRight},
    {"\033OD", true, key::kLeft},
    // The numeric keypad in application mode (tmux sends these when the terminal tells it the
    // key came from the keypad); a surveyor types figures there.
    {"\033OM", false, key::kEnter},
    {"\033Op", false, '0'},
    {"\033Oq", false, '1'},
    {"\033Or", false, '2'},
    {"\033Os", false, '3'},
    {"\033Ot", false, '4'},
    {"\033Ou", false, '5'},
    {"\033Ov", false, '6'},
    {"\033Ow", false, '7'},
    {"\033Ox", false, '8'},
    {"\033Oy", false, '9'},
    {"\033On", false, '.'},
    {"\033Ol", false, ','},
    {"\033Ok", false, '+'},
    {"\033Om", false, '-'},
    {"\033Oj", false, '*'},
    {"\033Oo", false, '/'},
};

// The PC's Shift-Tab.
constexpr int kBackTabScan = 15;

std::string extended(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

// Terminfo's function keys 1-10 and their modified forms (13-22 Shift, 25-34 Control, 49-58
// Alt). F11, F12 and the Control-Shift group are left out: the PC keyboard service the program
// read gave nothing for them.
int functionKeyScan(int n) {
    struct Group {
        int first;
        int scan;
    };
    static constexpr std::array<Group, 4> kGroups = {
        {{1, key::kF1}, {13, key::kShiftF1}, {25, key::kControlF1}, {49, key::kAltF1}}};
    for (const auto& g : kGroups)
        if (n >= g.first && n < g.first + 10) return g.scan + (n - g.first);
    return -1;
}

// Desktops keep many of the function keys the entry editor needs (Alt-F4 closes the window,
// Control-F1 switches desktops, F10 opens the terminal's menu), so Alt and a digit or a letter
// stands in for them: the alternative delivers exactly the code of its key.
struct AltAlternative {
    char letter;
    int scan;
};
constexpr AltAlternative kAltAlternatives[] = {
    {'r', key::f(1)},         // results
    {'h', key::f(10)},        // help
    {'c', key::shiftF(9)},    // correct a line
    {'m', key::shiftF(10)},   // main menu
    {'u', key::controlF(1)},  // feet and chains
    {'a', key::controlF(2)},  // arc
    {'i', key::controlF(9)},  // insert a line
    {'d', key::altF(9)},      // delete a line
};

// Alt and a key. Alt-1 ... Alt-9 and Alt-0 are Alt-F1 ... Alt-F10, and the letters above their
// keys. Any other letter (either case), "-" and "=" are the PC's own Alt keys, 0 and the key's
// scan code, which nothing in the program reads as a command; Alt and a blank is a blank.
// Nothing for the rest, which the PC's keyboard service did not report. Escape sequences never
// start a key with these.
std::string altKey(int c) {
    // Scan codes of the letters A-Z.
    static constexpr std::array<int, 26> kLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                         36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                         31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= '1' && c <= '9') return extended(key::altF(c - '0'));
    if (c == '0') return extended(key::altF(10));
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    if (c >= 'a' && c <= 'z') {
        for (const auto& alternative : kAltAlternatives)
            if (alternative.letter == c) return extended(alternative.scan);
        return extended(kLetterScans[static_cast<std::size_t>(c - 'a')]);
    }
    if (c == '-') return extended(130);
    if (c == '=') return extended(131);
    if (c == ' ') return " ";
    return {};
}

bool isCsiParameterOrIntermediate(int c) {
    return c >= 0x20 && c <= 0x3F;
}
bool isFinalByte(int c) {
    return c >= 0x40 && c <= 0x7E;
}

}  // namespace

std::span<const ExtraSequence> extraSequences() {
    return kExtraSequences;
}

std::string keyCodeToPc(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
        const int scan = functionKeyScan(code - KEY_F(0));
        return scan < 0 ? std::string() : extended(scan);
    }
    const auto own = static_cast<std::size_t>(code - kOwnKeyCodeBase);
    if (code >= kOwnKeyCodeBase && own < std::size(kExtraSequences)) {
        const auto& e = kExtraSequences[own];
        return e.extended ? extended(e.code) : std::string(1, static_cast<char>(e.code));
    }
    switch (code) {
        case KEY_UP:
            return extended(key::kUp);
        case KEY_DOWN:
            return extended(key::kDown);
        case KEY_LEFT:
            return extended(key::kLeft);
        case KEY_RIGHT:
            return extended(key::kRight);
        // VT220-style entries name the keys above the arrows Find and Select.
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND:
            return extended(key::kHome);
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
            return extended(key::kEnd);
        case KEY_PPAGE:
        case KEY_A3:
            return extended(key::kPgUp);
        case KEY_NPAGE:
        case KEY_C3:
            return extended(key::kPgDn);
        case KEY_IC:
            return extended(key::kIns);
        case KEY_DC:
            return extended(key::kDel);
        case KEY_BTAB:
            return extended(kBackTabScan);
        case KEY_ENTER:
            return std::string(1, static_cast<char>(key::kEnter));
        case KEY_BACKSPACE:
            return std::string(1, static_cast<char>(key::kBackspace));
        default:
            return {};
    }
}

std::string characterToPc(char32_t ch) {
    // The PC gave Control-@ as an extended key; a lone 0 would leave the program waiting for a
    // scan code.
    if (ch == 0) return extended(3);
    if (ch == 127) return std::string(1, static_cast<char>(key::kBackspace));
    if (ch < 128) return std::string(1, static_cast<char>(ch));
    const auto code = unicodeToCp437(ch);
    return code ? std::string(1, static_cast<char>(*code)) : std::string();
}

Decoded decode(Input first, const std::function<std::optional<Input>()>& queued) {
    Decoded out;
    if (first.isKeyCode) {
        if (first.value == KEY_RESIZE)
            out.resized = true;
        else
            out.keys = keyCodeToPc(first.value);
        return out;
    }
    if (first.value == 3) {
        out.interrupt = true;
        return out;
    }
    if (first.value != key::kEsc) {
        out.keys = characterToPc(static_cast<char32_t>(first.value));
        return out;
    }

    // An Esc that ncurses handed back while more input is already there is the start of a
    // sequence it did not know; one with nothing behind it is the Esc key.
    auto next = queued();
    if (!next) {
        out.keys = std::string(1, static_cast<char>(key::kEsc));
        return out;
    }
    if (next->isKeyCode || next->value == key::kEsc || next->value == 3) {
        // Esc and then a key in its own right.
        out = decode(*next, queued);
        out.keys.insert(out.keys.begin(), static_cast<char>(key::kEsc));
        return out;
    }
    if (next->value != '[' && next->value != 'O') {
        // Alt and a character: never Esc and the character, which would let Alt-Y end the
        // program unasked.
        out.keys = altKey(next->value);
        return out;
    }
    const bool csi = next->value == '[';
    const int introducer = next->value;
    // Bounded, so that a stream of parameter bytes cannot hold the program here.
    for (int length = 0; length < 32; ++length) {
        next = queued();
        if (!next) {
            // Nothing behind "ESC O" or "ESC [" is Alt and that key.
            if (length == 0) out.keys = altKey(introducer);
            return out;
        }
        if (!next->isKeyCode && isFinalByte(next->value)) return out;
        if (next->isKeyCode || !csi || !isCsiParameterOrIntermediate(next->value)) {
            // Not part of a sequence after all: the sequence so far goes, this input stays.
            return decode(*next, queued);
        }
    }
    return out;
}

}  // namespace veldorin::terminal_keys
