// Small readings of the headless screen and events that many screen tests share.
#pragma once

#include <string>

#include "support/program_run.h"

namespace veldorin::test {

inline std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A row without its trailing blanks.
inline std::string row(const TextScreen& screen, int n) {
    return trimRight(screen.rowText(n));
}
inline std::string row(const ProgramRun& r, int n) {
    return trimRight(r.row(n));
}

inline bool blankScreen(const TextScreen& screen) {
    for (int n = 1; n <= TextScreen::kRows; ++n)
        if (!row(screen, n).empty()) return false;
    return true;
}
inline bool blankScreen(const ProgramRun& r) {
    return blankScreen(r.io.screen());
}

inline int bells(const ProgramRun& r) {
    int n = 0;
    for (const auto& e : r.io.events())
        if (e.kind == HeadlessEvent::Kind::Bell) ++n;
    return n;
}

}  // namespace veldorin::test
