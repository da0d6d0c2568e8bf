// VELDORIN on a terminal, or with arguments on the command line. Every way out of the
// interactive program comes back here, so the terminal is restored before the process ends.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "terminal/terminal.h"

int main(int argc, char** argv) {
    using namespace veldorin;
    // With arguments it is a command-line tool and never touches the terminal.
    if (argc > 1) return runCommandLine(argc, argv);
    // Which adapter the graphics find is the machine's: refused before the terminal is taken.
    const char* adapterSetting = std::getenv("VELDORIN_ADAPTER");
    const auto adapter = adapterFromSetting(adapterSetting ? adapterSetting : "");
    if (!adapter) {
        std::fprintf(stderr, "veldorin: VELDORIN_ADAPTER=%s is not an adapter; use one of %s\n",
                     adapterSetting, adapterSettingWords().c_str());
        return 1;
    }
    std::unique_ptr<TerminalPlatform> terminal;
    try {
        terminal = std::make_unique<TerminalPlatform>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veldorin: %s\n", e.what());
        return 1;
    }
    terminal->graphics().install(*adapter);
    int code = 0;
    int runtimeError = 0;
    std::string farewell;
    try {
        Program program(*terminal);
        code = runProgram(program);
    } catch (const ProgramExit& e) {
        code = e.code;
        farewell = e.message;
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
    if (!farewell.empty()) std::fprintf(stderr, "%s\n", farewell.c_str());
    if (runtimeError != 0) std::fprintf(stderr, "%s\n", runtimeErrorLine(runtimeError).c_str());
    return code;
}
