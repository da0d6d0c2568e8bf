#include "terminal/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/output_file.h"
#include "platform/path_in_message.h"
#include "platform/printer_port.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_keys.h"

namespace veldorin {

namespace {

constexpr int kColumns = TextScreen::kColumns;
constexpr int kRows = TextScreen::kRows;

// The PC's colour numbers in curses' (ANSI) order: blue and red, cyan and brown swap places.
constexpr std::array<short, 8> kPcToCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

constexpr int kInterruptExit = 130;
// About 30 screens a second while the program computes, so that a long count on the screen does
// not slow the computing down.
constexpr std::chrono::milliseconds kBusyFrame{33};

// Whether curses owns the terminal, for the signal handlers; only one terminal face exists at a
// time.
volatile std::sig_atomic_t gCursesActive = 0;

constexpr std::array<int, 3> kRestoringSignals = {SIGTERM, SIGHUP, SIGINT};

// The command that brings the pages beside the printer output up to date, for a signal that
// ends the program after it printed and before it waited for a key (when the pages are drawn).
// Prepared outside the handler with the signals blocked; the handler only runs it.
std::vector<std::string> gPagesArgs;
std::vector<char*> gPagesArgv;
volatile std::sig_atomic_t gPagesBehind = 0;

// What a signal handler needs to give the terminal back, prepared while curses is set up: a
// handler may call only what is safe in a signal (write, tcsetattr, fork, exec, _exit), never
// curses.
struct SignalRestore {
    std::array<char, 512> bytes{};  // colours off, cursor shown, keypad off, main screen back
    std::size_t length = 0;
    termios settings{};  // the terminal's modes from before curses took it
    bool haveSettings = false;
};
SignalRestore gSignalRestore;

void addRestoreBytes(std::string_view text) {
    SignalRestore& r = gSignalRestore;
    if (r.length + text.size() > r.bytes.size()) return;
    std::memcpy(r.bytes.data() + r.length, text.data(), text.size());
    r.length += text.size();
}

void addRestoreCapability(const char* name) {
    const char* text = tigetstr(name);
    if (!text || text == reinterpret_cast<const char*>(-1)) return;
    addRestoreBytes(text);
}

extern "C" void restoreAndExit(int signo) {
    if (gCursesActive) {
        const SignalRestore& r = gSignalRestore;
        std::size_t done = 0;
        while (done < r.length) {
            const ssize_t n = ::write(STDOUT_FILENO, r.bytes.data() + done, r.length - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (r.haveSettings) tcsetattr(STDIN_FILENO, TCSANOW, &r.settings);
    }
    // A PDF being written stays as it was, with nothing beside it.
    removeOutputTemporaries();
    if (gPagesBehind && !gPagesArgv.empty()) {
        const pid_t child = fork();
        if (child == 0) {
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execv(gPagesArgv[0], gPagesArgv.data());
            _exit(127);
        }
        int status = 0;
        while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _exit(128 + signo);
}

void blockRestoringSignals(int how, sigset_t* old) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kRestoringSignals)
        sigaddset(&set, s);
    sigprocmask(how, &set, old);
}

bool codesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The box and block characters need a UTF-8 locale; a terminal started under the C locale would
// otherwise show them blank.
void chooseLocale() {
    std::setlocale(LC_ALL, "");
    if (codesetIsUtf8()) return;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return;
}

bool windowSize(int fd, int& columns, int& rows) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    columns = ws.ws_col;
    rows = ws.ws_row;
    return true;
}

// Asks an xterm-like terminal to become 80x25 and gives it a moment to do so. Terminals that
// refuse (tmux among them) just leave the size alone.
void requestFullSize() {
    int columns = 0;
    int rows = 0;
    if (!windowSize(STDOUT_FILENO, columns, rows)) return;
    if (columns >= kColumns && rows >= kRows) return;
    static constexpr char kResize[] = "\033[8;25;80t";
    if (::write(STDOUT_FILENO, kResize, sizeof kResize - 1) < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (windowSize(STDOUT_FILENO, columns, rows) && columns >= kColumns && rows >= kRows)
            return;
    }
}

}  // namespace

struct TerminalPlatform::State {
    SCREEN* screen = nullptr;
    bool active = false;
    std::array<struct sigaction, kRestoringSignals.size()> previousHandlers{};

    std::deque<unsigned char> keys;  // decoded, not yet read by the program

    bool colour = false;
    bool brightColours = false;  // 16 colours, rather than bold for the bright foregrounds
    int pairsAvailable = 0;
    std::array<short, 16 * 8> pairs{};  // by curses foreground * 8 + background; 0 = none yet
    short nextPair = 1;

    // What the terminal shows of the model, so that only changed cells are sent.
    std::array<Cell, kColumns * kRows> drawn{};
    bool drawnValid = false;
    std::uint64_t drawnGeneration = 0;

    int width = 0;
    int height = 0;
    bool tooSmall() const { return width < kColumns || height < kRows; }
    bool requestShown = false;

    bool sounding = false;
    std::unique_ptr<PrinterPort> printer;
    PagesWriter pagesWriter;
    bool pagesFailureShown = false;
    std::vector<std::string> pagesCommand;  // without the bytes' place and the files
    bool signalPagesReady = false;
    void prepareSignalPages();

    // How graphics are shown, and what of them the terminal shows now.
    terminal_graphics::Method graphicsMethod = terminal_graphics::Method::Braille;
    bool insideTmux = false;
    int cellWidth = 0;  // pixels, as the terminal told at start-up; 0 when unknown
    int cellHeight = 0;
    bool graphicsShown = false;
    bool graphicsValid = false;
    std::uint64_t graphicsGeneration = 0;
    bool kittyShown = false;

    // When the screen was last sent, or the program last came back from waiting: while it is
    // busy in between, what it writes is sent at most every kBusyFrame.
    std::chrono::steady_clock::time_point shownAt{};
    void busyFrom() { shownAt = std::chrono::steady_clock::now(); }

    short pairFor(short fg, short bg);
    void draw(const TextScreen& screen);
    void showEnlargeRequest();
    void onResize();
    void drawGraphics(const GraphicsAdapter& graphics);
    bool windowPixels(int& width, int& height) const;
    void drawBraille(const GraphicsAdapter& graphics);
    void leaveGraphics();
    bool readInput(int timeoutMs);
    void showOnTopRow(const std::string& message);
    PrinterPort& printerPort(const std::filesystem::path& startDirectory);
    bool waitForPrinter(std::string_view why);
    std::string waitShown;  // the reason on the top row while the printer is waited for
};

short TerminalPlatform::State::pairFor(short fg, short bg) {
    short& slot = pairs[static_cast<std::size_t>(fg * 8 + bg)];
    if (slot != 0) return slot;
    if (nextPair < pairsAvailable) {
        init_pair(nextPair, fg, bg);
        slot = nextPair++;
        return slot;
    }
    // Out of pairs (an 8-colour terminal with few of them): the background matters most for
    // what is legible, so share a pair with the same background.
    for (short other = 0; other < 16; ++other) {
        const short p = pairs[static_cast<std::size_t>(other * 8 + bg)];
        if (p != 0) return p;
    }
    return 0;
}

void TerminalPlatform::State::draw(const TextScreen& screen) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.cell(column, row);
            Cell& shown = drawn[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
            if (drawnValid && shown == cell) continue;
            shown = cell;

            attr_t attrs = cell.blink ? A_BLINK : A_NORMAL;
            short pair = 0;
            const bool bright = cell.fg >= 8;
            if (colour) {
                short fg = kPcToCurses[cell.fg & 7];
                if (bright && brightColours)
                    fg = static_cast<short>(fg + 8);
                else if (bright)
                    attrs |= A_BOLD;
                pair = pairFor(fg, kPcToCurses[cell.bg & 7]);
            } else {
                if (bright) attrs |= A_BOLD;
                if (cell.bg != 0) attrs |= A_REVERSE;
            }
            const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
            cchar_t cc;
            setcchar(&cc, text, attrs, pair, nullptr);
            // The bottom-right cell reports an error because the cursor cannot move past it;
            // the character is drawn all the same.
            mvadd_wch(row - 1, column - 1, &cc);
        }
    }
    drawnValid = true;
    drawnGeneration = screen.generation();
}

// Over whatever the top row shows, until the program draws there again.
void TerminalPlatform::State::showOnTopRow(const std::string& message) {
    if (!active || tooSmall()) return;
    std::wstring text(message.size() + 1, L'\0');
    const std::size_t length = std::mbstowcs(text.data(), message.c_str(), text.size());
    text.resize(length == static_cast<std::size_t>(-1) ? 0 : length);
    text.resize(kColumns, L' ');
    attr_set(A_REVERSE, 0, nullptr);
    mvaddnwstr(0, 0, text.c_str(), kColumns);
    attr_set(A_NORMAL, 0, nullptr);
    // The drawn model no longer matches the top row: a cell that will never be in the model
    // makes the next drawing put every cell of it back.
    for (int column = 0; column < kColumns; ++column)
        drawn[static_cast<std::size_t>(column)] = Cell{0, 255, 255, true};
}

void TerminalPlatform::State::showEnlargeRequest() {
    if (requestShown) return;
    erase();
    const std::string text = "Please enlarge the terminal to 80x25 (it is " +
                             std::to_string(width) + "x" + std::to_string(height) + ")";
    mvaddnstr(0, 0, text.c_str(), std::max(width - 1, 1));
    requestShown = true;
}

void TerminalPlatform::State::onResize() {
    getmaxyx(stdscr, height, width);
    // Everything again: the terminal may have lost or rewrapped what it showed.
    erase();
    clearok(curscr, TRUE);
    drawnValid = false;
    requestShown = false;
    graphicsValid = false;
}

namespace {

// The text colour nearest a pixel's colour: the two-colour modes draw in white, the four-colour
// ones in their palette's light colours, the sixteen-colour ones in the text colours themselves.
int textColourOfPixel(const GraphicsAdapter& graphics, std::uint8_t pixel) {
    const int maxColour = graphics.getMaxColor();
    if (maxColour == 1) return pixel ? 15 : 0;
    if (maxColour == 3) return std::array<int, 4>{0, 10, 12, 14}[pixel & 3];
    return pixel & 15;
}

void writeRaw(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

bool TerminalPlatform::State::windowPixels(int& w, int& h) const {
    winsize ws{};
    // Inside tmux the pixel size is tmux's guess, not the window's.
    if (!insideTmux && ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 &&
        ws.ws_ypixel > 0) {
        w = ws.ws_xpixel;
        h = ws.ws_ypixel;
        return true;
    }
    if (cellWidth > 0 && cellHeight > 0) {
        w = cellWidth * width;
        h = cellHeight * height;
        return true;
    }
    return false;
}

void TerminalPlatform::State::drawBraille(const GraphicsAdapter& graphics) {
    const terminal_graphics::BrailleFrame f =
        terminal_graphics::brailleFrame(graphics, width, height);
    for (int r = 0; r < f.rows; ++r) {
        for (int c = 0; c < f.columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * f.columns + c);
            const int pc = textColourOfPixel(graphics, f.colours[i]);
            attr_t attrs = A_NORMAL;
            short pair = 0;
            if (colour) {
                short fg = kPcToCurses[pc & 7];
                if (pc >= 8 && brightColours)
                    fg = static_cast<short>(fg + 8);
                else if (pc >= 8)
                    attrs |= A_BOLD;
                pair = pairFor(fg, COLOR_BLACK);
            } else if (pc >= 8) {
                attrs |= A_BOLD;
            }
            const wchar_t text[2] = {static_cast<wchar_t>(f.cells[i]), L'\0'};
            cchar_t cc;
            setcchar(&cc, text, attrs, pair, nullptr);
            mvadd_wch(f.top + r, f.left + c, &cc);
        }
    }
    refresh();
}

void TerminalPlatform::State::drawGraphics(const GraphicsAdapter& graphics) {
    if (graphicsShown && graphicsValid && graphicsGeneration == graphics.generation()) return;
    if (!graphicsShown) curs_set(0);
    erase();
    clearok(curscr, TRUE);
    drawnValid = false;
    using terminal_graphics::Method;
    Method method = graphicsMethod;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    if (method != Method::Braille && !windowPixels(pixelsWide, pixelsHigh))
        method = Method::Braille;
    if (kittyShown) writeRaw(terminal_graphics::kittyDelete());
    kittyShown = false;
    if (method == Method::Braille) {
        drawBraille(graphics);
    } else {
        refresh();
        const int cellW = std::max(1, pixelsWide / std::max(width, 1));
        const int cellH = std::max(1, pixelsHigh / std::max(height, 1));
        // The last row stays free, so that the picture never scrolls the screen.
        const int usableHigh = std::max(1, height - 1) * cellH;
        const Framebuffer& fb = graphics.framebuffer();
        const terminal_graphics::PictureSize size =
            terminal_graphics::fitPicture(fb.width, fb.height, pixelsWide, usableHigh);
        const terminal_graphics::Bitmap picture =
            terminal_graphics::resize(terminal_graphics::litPixels(fb), size);
        const Rgb ink = graphics.colourOf(static_cast<std::uint8_t>(graphics.getMaxColor()));
        const int column = std::max(0, (pixelsWide - size.width) / 2 / cellW);
        const int row = std::max(0, (usableHigh - size.height) / 2 / cellH);
        std::string bytes =
            "\0337\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
        bytes += method == Method::Sixel ? terminal_graphics::sixelImage(picture, ink)
                                         : terminal_graphics::kittyImage(picture, ink);
        bytes += "\0338";
        writeRaw(bytes);
        kittyShown = method == Method::Kitty;
    }
    graphicsShown = true;
    graphicsValid = true;
    graphicsGeneration = graphics.generation();
}

void TerminalPlatform::State::leaveGraphics() {
    if (kittyShown) writeRaw(terminal_graphics::kittyDelete());
    kittyShown = false;
    graphicsShown = false;
    // Everything again, so that no picture or pattern is left behind.
    erase();
    clearok(curscr, TRUE);
    drawnValid = false;
    curs_set(1);
}

// Waits up to the given time (negative: for ever) for input, and decodes what comes into the
// key queue. False when nothing came.
bool TerminalPlatform::State::readInput(int timeoutMs) {
    wint_t ch = 0;
    wtimeout(stdscr, timeoutMs);
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) return false;
    const terminal_keys::Input first{got == KEY_CODE_YES, static_cast<int>(ch)};
    const auto queued = [this]() -> std::optional<terminal_keys::Input> {
        wint_t more = 0;
        wtimeout(stdscr, 0);
        const int r = wget_wch(stdscr, &more);
        if (r == ERR) return std::nullopt;
        return terminal_keys::Input{r == KEY_CODE_YES, static_cast<int>(more)};
    };
    const auto decoded = terminal_keys::decode(first, queued);
    for (char c : decoded.keys)
        keys.push_back(static_cast<unsigned char>(c));
    if (decoded.interrupt) throw ProgramExit{kInterruptExit};
    if (decoded.resized) onResize();
    return true;
}

TerminalPlatform::TerminalPlatform()
    : Platform(std::filesystem::current_path()), state_(std::make_unique<State>()) {
    if (!isatty(STDIN_FILENO)) throw std::runtime_error("standard input is not a terminal");
    if (!isatty(STDOUT_FILENO)) throw std::runtime_error("standard output is not a terminal");
    chooseLocale();
    requestFullSize();

    State& s = *state_;
    // Asked once, before curses owns the terminal, so that no reply can reach the keys; a raw
    // query inside tmux would end up in the pane's title.
    {
        using namespace terminal_graphics;
        const char* setting = std::getenv("VELDORIN_GRAPHICS");
        const char* tmux = std::getenv("TMUX");
        s.insideTmux = tmux && *tmux;
        const auto chosen = methodFromSetting(setting ? setting : "");
        TerminalAnswers answers;
        if (!s.insideTmux && chosen != Method::Braille)
            answers = askTerminal(STDIN_FILENO, STDOUT_FILENO, 500);
        winsize ws{};
        const bool pixelSizeKnown =
            !s.insideTmux &&
            ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0) ||
             (answers.cellWidth > 0 && answers.cellHeight > 0));
        const MethodChoice choice = chooseMethod(chosen, s.insideTmux, pixelSizeKnown, answers);
        s.graphicsMethod = choice.method;
        // Said before the screen is taken, so that it stays on the terminal after the program.
        if (!choice.whyBraille.empty())
            std::fprintf(stderr, "veldorin: %s\n", choice.whyBraille.c_str());
        s.cellWidth = answers.cellWidth;
        s.cellHeight = answers.cellHeight;
    }
    gSignalRestore = SignalRestore{};
    gSignalRestore.haveSettings = tcgetattr(STDIN_FILENO, &gSignalRestore.settings) == 0;
    // Kept from before newterm, which puts in handlers of its own that outlive its screen.
    for (std::size_t i = 0; i < kRestoringSignals.size(); ++i)
        sigaction(kRestoringSignals[i], nullptr, &s.previousHandlers[i]);
    s.screen = newterm(nullptr, stdout, stdin);
    if (!s.screen) {
        const char* term = std::getenv("TERM");
        if (!term || !*term) throw std::runtime_error("the terminal type (TERM) is not set");
        throw std::runtime_error(std::string("cannot use the terminal type '") + term + "'");
    }
    set_term(s.screen);
    s.active = true;
    gCursesActive = 1;

    // A picture the kitty protocol shows outlives the screen it was drawn on.
    if (s.graphicsMethod == terminal_graphics::Method::Kitty)
        addRestoreBytes(terminal_graphics::kittyDelete());
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
        addRestoreCapability(name);

    struct sigaction action {};
    action.sa_handler = restoreAndExit;
    sigemptyset(&action.sa_mask);
    for (int signo : kRestoringSignals)
        sigaddset(&action.sa_mask, signo);
    for (int signo : kRestoringSignals)
        sigaction(signo, &action, nullptr);

    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(1);

    if (has_colors() && start_color() == OK) {
        s.colour = true;
        s.brightColours = COLORS >= 16;
        s.pairsAvailable = COLOR_PAIRS;
    }

    // Sequences this terminal's entry does not list would otherwise reach the program as Esc
    // and letters; ncurses learns them under codes of our own.
    const auto extra = terminal_keys::extraSequences();
    for (std::size_t i = 0; i < extra.size(); ++i)
        if (key_defined(extra[i].bytes) == 0)
            define_key(extra[i].bytes, terminal_keys::ownKeyCode(i));

    getmaxyx(stdscr, s.height, s.width);
}

TerminalPlatform::~TerminalPlatform() {
    restore();
}

void TerminalPlatform::restore() {
    State& s = *state_;
    if (!s.active) return;
    sigset_t old;
    blockRestoringSignals(SIG_BLOCK, &old);
    endwin();
    gCursesActive = 0;
    s.active = false;
    for (std::size_t i = 0; i < kRestoringSignals.size(); ++i)
        sigaction(kRestoringSignals[i], &s.previousHandlers[i], nullptr);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    delscreen(s.screen);
    s.screen = nullptr;
}

void TerminalPlatform::present() {
    State& s = *state_;
    if (!s.active) return;
    // A sketch on a terminal too small for the screen gives way to the request, as every
    // screen does, and is drawn again once the terminal is large enough.
    if (graphics_.showing() && !s.tooSmall()) {
        s.drawGraphics(graphics_);
        s.busyFrom();
        return;
    }
    if (s.graphicsShown) s.leaveGraphics();
    if (s.tooSmall()) {
        s.showEnlargeRequest();
    } else {
        if (!s.drawnValid || s.drawnGeneration != screen_.generation()) s.draw(screen_);
        const int column = std::clamp(screen_.column(), 1, kColumns);
        const int row = std::clamp(screen_.row(), 1, kRows);
        move(row - 1, column - 1);
    }
    refresh();
    s.busyFrom();
}

void TerminalPlatform::wrote() {
    State& s = *state_;
    if (s.active && std::chrono::steady_clock::now() - s.shownAt >= kBusyFrame) present();
}

int TerminalPlatform::readKey() {
    State& s = *state_;
    if (!s.active) throw std::logic_error("a key was read after the terminal was given back");
    if (s.keys.empty()) updatePages();
    // Keys typed while the terminal is too small wait until the user can see what they do.
    while (s.keys.empty() || s.tooSmall()) {
        present();
        s.readInput(-1);
    }
    const int k = s.keys.front();
    s.keys.pop_front();
    s.busyFrom();
    return k;
}

bool TerminalPlatform::keyWaiting() {
    State& s = *state_;
    if (!s.active) return !s.keys.empty();
    while (s.readInput(0)) {
    }
    // A program that polls shows what it drew in between, as the PC's screen did.
    present();
    return !s.keys.empty();
}

void TerminalPlatform::waitForKey() {
    State& s = *state_;
    if (!s.active) return;
    if (s.keys.empty()) updatePages();
    while (s.keys.empty() || s.tooSmall()) {
        present();
        s.readInput(-1);
    }
    s.busyFrom();
}

void TerminalPlatform::delay(int milliseconds) {
    State& s = *state_;
    present();
    if (!s.active || milliseconds <= 0) return;
    // Waiting on input rather than sleeping blind keeps keys typed meanwhile, redraws after a
    // resize and lets Control-C end the program at once.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        if (s.readInput(static_cast<int>(left))) present();
    }
    s.busyFrom();
}

void TerminalPlatform::tone(int) {
    State& s = *state_;
    if (s.sounding) return;
    s.sounding = true;
    if (s.active) beep();
}

void TerminalPlatform::silence() {
    state_->sounding = false;
}

void TerminalPlatform::bell() {
    if (state_->active) beep();
}

void TerminalPlatform::setPagesWriter(PagesWriter writer) {
    state_->pagesWriter = std::move(writer);
}

void TerminalPlatform::setPagesCommand(std::vector<std::string> command) {
    state_->pagesCommand = std::move(command);
    state_->signalPagesReady = false;
}

void TerminalPlatform::State::prepareSignalPages() {
    // Where this run's bytes begin is known from the first byte on.
    if (signalPagesReady || printer->bytesWritten() == 0) return;
    signalPagesReady = true;
    std::vector<std::string> args;
    if (!pagesCommand.empty() && printer->pagesPath() && printer->startOffset()) {
        args = pagesCommand;
        args.insert(args.end(), {"--from", std::to_string(*printer->startOffset()),
                                 printer->destination().string(), printer->pagesPath()->string()});
    }
    sigset_t old;
    blockRestoringSignals(SIG_BLOCK, &old);
    gPagesArgs = std::move(args);
    gPagesArgv.clear();
    for (std::string& a : gPagesArgs)
        gPagesArgv.push_back(a.data());
    if (!gPagesArgv.empty()) gPagesArgv.push_back(nullptr);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// The keys typed meanwhile stay for the program; an Esc among them stops the waiting and is
// taken. Control-C ends the program, as it does everywhere.
bool TerminalPlatform::State::waitForPrinter(std::string_view why) {
    if (!active) return false;
    if (waitShown != why) {
        waitShown = why;
        showOnTopRow("Waiting for the printer: " + std::string(why) + ". Esc stops.");
        refresh();
    }
    while (readInput(0)) {
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == 0) {
            ++i;  // an extended key's scan code
        } else if (keys[i] == 27) {
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            return false;
        }
    }
    return true;
}

PrinterPort& TerminalPlatform::State::printerPort(const std::filesystem::path& startDirectory) {
    if (!printer) {
        printer = std::make_unique<PrinterPort>(startDirectory);
        printer->setWait([this](std::string_view why) { return waitForPrinter(why); });
    }
    return *printer;
}

std::optional<std::string> TerminalPlatform::updatePages(bool last) {
    State& s = *state_;
    if (!s.printer) return std::nullopt;
    std::optional<std::string> failure;
    try {
        failure = s.printer->updatePages(s.pagesWriter, last);
    } catch (const ProgramExit&) {
        // Control-C while the last pages waited for another program's job.
        failure = "another program was printing, and Control-C stopped the waiting";
    }
    printerWaitOver();
    if (!failure || s.pagesFailureShown || !s.active) return failure;
    s.pagesFailureShown = true;
    present();
    // The reason is read whole, however long the path it names.
    const std::string before = "Printout not kept as PDF: ";
    const std::string pages = s.printer->pagesPath() ? s.printer->pagesPath()->string() : "";
    const std::size_t at = pages.empty() ? std::string::npos : failure->find(pages);
    s.showOnTopRow(at == std::string::npos
                       ? fitPathInMessage(before + *failure, "", "")
                       : fitPathInMessage(before + failure->substr(0, at), pages,
                                          failure->substr(at + pages.size())));
    refresh();
    return failure;
}

void TerminalPlatform::printerWaitOver() {
    State& s = *state_;
    gPagesBehind = s.printer->pagesBehind() ? 1 : 0;
    // The top row shows again what the program drew there.
    if (!s.waitShown.empty()) {
        s.waitShown.clear();
        present();
    }
}

void TerminalPlatform::printerWrite(PrinterChannel, std::string_view bytes) {
    State& s = *state_;
    PrinterPort& port = s.printerPort(startDirectory());
    try {
        port.write(bytes);
    } catch (...) {
        // What was written before the failure is printed, and drawn on the pages with the rest.
        s.prepareSignalPages();
        printerWaitOver();
        throw;
    }
    s.prepareSignalPages();
    printerWaitOver();
}

void TerminalPlatform::beginPrintJob() {
    State& s = *state_;
    PrinterPort& port = s.printerPort(startDirectory());
    try {
        port.beginJob();
    } catch (...) {
        printerWaitOver();
        throw;
    }
    printerWaitOver();
}

void TerminalPlatform::endPrintJob() noexcept {
    if (state_->printer) state_->printer->endJob();
}

}  // namespace veldorin
