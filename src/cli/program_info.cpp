#include "cli/program_info.h"

#include <string_view>

#include "version.h"

namespace veldorin {

namespace {

struct KeyLine {
    std::string_view key;
    std::string_view also;  // the keys that do the same where desktops keep the first
    std::string_view does;
};

// In the order of the function-key summary, then the editing keys.
constexpr KeyLine kKeyTable[] = {
    {"F1", "Alt-R", "results of plat checking on the screen"},
    {"F2", "", "results printed, to the screen or the printer"},
    {"F3", "", "screen sketch"},
    {"F4", "", "printer sketch: corners only or complete"},
    {"F5", "", "data path and list of plat files"},
    {"F6", "", "save the plat"},
    {"F7", "", "line to close, on the top row"},
    {"F8", "", "load a plat"},
    {"F9", "", "clear the entry panel"},
    {"F10", "Alt-H", "help: function-key summary"},
    {"Shift-F9", "Alt-C", "correct a line entered"},
    {"Shift-F10", "Alt-M", "return to the main menu (the plat is discarded)"},
    {"Control-F1", "Alt-U", "feet or chains"},
    {"Control-F2", "Alt-A", "enter an arc"},
    {"Control-F9", "Alt-I", "insert a line"},
    {"Alt-F9", "Alt-D, Alt-9", "delete a line"},
    {"Alt-F1..Alt-F6", "Alt-1..Alt-6", "help screens 1 to 6"},
    {"Alt-F10", "Alt-0", "list of help screens"},
    {"Home, End", "", "direction cell, distance cell"},
    {"arrows", "", "move between the cells"},
    {"PgUp, PgDn", "", "page the course list toward its beginning or end"},
    {"Del", "", "delete the character at the cursor"},
    {"Enter", "", "next cell; in the distance cell, enter the course"},
    {"Esc", "", "leave the program (it asks first)"},
};

void padded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

std::string versionText() {
    return "veldorin " + std::string(kVersion);
}

std::string environmentText() {
    return "Environment:\n"
           "  VELDORIN_PRINTER   file or printer device for everything printed "
           "(default PRINTER.PRN)\n"
           "  VELDORIN_PDF       file for the printed pages as PDF (default PRINTER.PDF)\n"
           "  VELDORIN_ADAPTER   graphics adapter: CGA, MCGA, EGA, EGA64, EGAMONO, HERC, ATT400,\n"
           "                     VGA (default), PC3270 or NONE\n"
           "  VELDORIN_GRAPHICS  graphics on the terminal: sixel, kitty or braille\n";
}

std::string keysText() {
    constexpr std::size_t kKeyWidth = 16;
    constexpr std::size_t kAlsoWidth = 14;
    std::string out =
        "Keys of the entry screen. Where a desktop or terminal keeps a key for itself, the key\n"
        "under \"also\" does exactly the same (an Alt key may be typed as Esc and the key).\n\n";
    padded(out, "key", kKeyWidth);
    padded(out, "also", kAlsoWidth);
    out += "does\n";
    for (const KeyLine& line : kKeyTable) {
        padded(out, line.key, kKeyWidth);
        padded(out, line.also, kAlsoWidth);
        out += line.does;
        out += '\n';
    }
    return out;
}

}  // namespace veldorin
