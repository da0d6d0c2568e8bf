// Words that come from files (a deed's text, a plat's lines, file names) as the command line
// shows them in its messages, its text reports and its drawings. Taken as UTF-8: a byte that is
// not UTF-8 becomes U+FFFD, and a control character (C0, DEL or C1) becomes the glyph the screens
// draw for its code, so that no escape or control sequence in a file reaches the terminal.
#pragma once

#include <string>
#include <string_view>

namespace veldorin {

// One line's worth: every control character shown, line ends included.
std::string shownText(std::string_view text);
// A text of several lines: the same, but its line feeds kept.
std::string shownLines(std::string_view text);

}  // namespace veldorin
