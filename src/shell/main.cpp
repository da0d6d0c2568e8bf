// VELDORIN on a terminal. Every way out comes back here, so the terminal is restored before the
// process ends.
#include <cstdio>
#include <exception>
#include <memory>

#include "shell/main_menu.h"
#include "shell/program.h"
#include "terminal/terminal.h"

int main() {
    using namespace veldorin;
    std::unique_ptr<TerminalPlatform> terminal;
    try {
        terminal = std::make_unique<TerminalPlatform>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veldorin: %s\n", e.what());
        return 1;
    }
    int code = 0;
    int runtimeError = 0;
    try {
        Program program(*terminal);
        code = runToExit(program);
    } catch (const RuntimeError& e) {
        runtimeError = e.code;
        code = e.code;
    } catch (const std::exception& e) {
        terminal.reset();
        std::fprintf(stderr, "veldorin: %s\n", e.what());
        return 1;
    }
    terminal->present();
    terminal.reset();
    if (runtimeError != 0) std::fprintf(stderr, "%s\n", runtimeErrorLine(runtimeError).c_str());
    return code;
}
