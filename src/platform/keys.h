// Keyboard codes as the PC's keyboard service returned them: a plain key is one character, an
// extended key is 0 followed by its scan code.
#pragma once

#include <string>
#include <string_view>

namespace veldorin::key {

constexpr int kExtended = 0;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// Scan codes of the extended keys.
constexpr int kF1 = 59;  // F1-F10: 59-68
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
constexpr int kShiftF1 = 84;    // Shift-F1-F10: 84-93
constexpr int kControlF1 = 94;  // Control-F1-F10: 94-103
constexpr int kAltF1 = 104;     // Alt-F1-F10: 104-113

constexpr int f(int n) {
    return kF1 + n - 1;
}
constexpr int shiftF(int n) {
    return kShiftF1 + n - 1;
}
constexpr int controlF(int n) {
    return kControlF1 + n - 1;
}
constexpr int altF(int n) {
    return kAltF1 + n - 1;
}

// Turns a readable key script into the characters the keyboard service would return. Text stands
// for itself (UTF-8 is taken into code page 437); named keys are written in angle brackets:
// <Enter> <Esc> <BS> <Tab> <Del> <Ins> <Home> <End> <PgUp> <PgDn> <Up> <Down> <Left> <Right>
// <F1>..<F10>, <S-F1>.., <C-F1>.., <A-F1>.. and <lt> for a '<'. An unknown name throws
// std::invalid_argument.
std::string fromNotation(std::string_view script);

}  // namespace veldorin::key
