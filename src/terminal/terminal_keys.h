// What ncursesw returns, turned into the PC keyboard's codes. Kept free of curses calls so that
// the decoding can be tested with made-up input.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace veldorin::terminal_keys {

// One result of wget_wch: a character, or a key code (when it returned KEY_CODE_YES).
struct Input {
    bool isKeyCode = false;
    int value = 0;
    bool operator==(const Input&) const = default;
};

// An escape sequence some terminal sends that its terminfo entry may not list. The terminal face
// teaches ncurses the ones it does not know, under key codes of our own (ownKeyCode).
struct ExtraSequence {
    const char* bytes;
    bool extended;  // the key is 0 and a scan code, rather than one character
    int code;       // the scan code or the character
};
std::span<const ExtraSequence> extraSequences();

// Well clear of terminfo's codes and of those ncurses hands out at run time for extended keys,
// and below 65536, which is all ncurses can store for a defined key.
constexpr int kOwnKeyCodeBase = 0x6000;
constexpr int ownKeyCode(std::size_t index) {
    return kOwnKeyCodeBase + static_cast<int>(index);
}

// The PC's characters for a key code: 0 and a scan code for an extended key, one character for
// Enter and Backspace, nothing for keys the PC keyboard did not have.
std::string keyCodeToPc(int code);
// The PC's characters for a typed character: nothing when code page 437 has no such character.
// NUL (Control-Space) is the PC's extended 0, 3; DEL is Backspace. Control-C and Esc are
// decoded by decode().
std::string characterToPc(char32_t ch);

struct Decoded {
    std::string keys;        // characters for the program, possibly none
    bool resized = false;    // the terminal changed size
    bool interrupt = false;  // Control-C: the program is to end at once
};

// Decodes one input. `queued` returns input that has already arrived without waiting for more;
// after an Esc it is used to swallow the rest of an escape sequence ncurses did not recognise, so
// that such a sequence never reaches the program as Esc and letters, and to tell Alt and a key
// (Esc with the key already behind it) from the Esc key.
Decoded decode(Input first, const std::function<std::optional<Input>()>& queued);

}  // namespace veldorin::terminal_keys
