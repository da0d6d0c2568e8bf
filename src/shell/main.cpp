// VELDORIN on a terminal, or with arguments its command line. Every way out of the interactive
// program comes back here, so the terminal is restored before the process ends.
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/serve_command.h"
#include "core/number_text.h"
#include "platform/printer_port.h"
#include "printout/page_drawing.h"
#include "printout/printer_stream.h"
#include "shell/main_menu.h"
#include "state/program.h"
#include "terminal/terminal.h"
#include "terminal/terminal_graphics.h"

namespace veldorin {
namespace {

// The paper the settings describe, read at the moment of drawing as the sketches read them.
PaperFormat paperOf(const PrinterSettings& settings) {
    PaperFormat paper;
    paper.wideCarriage = settings.carriage == "W";
    paper.condensedCharsPerInch = readReal(settings.compressedCharsPerInch);
    return paper;
}

// A number as the command line reads it, whatever the locale.
std::string decimal(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

}  // namespace
}  // namespace veldorin

int main(int argc, char** argv) {
    using namespace veldorin;
    if (argc > 1) {
        constexpr AddSubcommand kServer[] = {addServeCommand};
        return runCommandLine(
            argc, argv, {std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1}, kServer);
    }
    // Which adapter the graphics find is the machine's: refused before the terminal is taken.
    const char* adapterSetting = std::getenv("VELDORIN_ADAPTER");
    const auto adapter = adapterFromSetting(adapterSetting ? adapterSetting : "");
    if (!adapter) {
        std::fprintf(stderr, "veldorin: VELDORIN_ADAPTER=%s is not an adapter; use one of %s\n",
                     adapterSetting, adapterSettingWords().c_str());
        return 1;
    }
    // So is the way the terminal is to show graphics.
    const char* graphicsSetting = std::getenv("VELDORIN_GRAPHICS");
    if (graphicsSetting && !terminal_graphics::knownGraphicsSetting(graphicsSetting)) {
        std::fprintf(
            stderr, "veldorin: VELDORIN_GRAPHICS=%s is not a way to show graphics; use one of %s\n",
            graphicsSetting, terminal_graphics::graphicsSettingWords().c_str());
        return 1;
    }
    // Pages drawn over the printer output would replace everything printed before.
    if (const auto refusal = pagesOverPrinter(printerPlaces(std::filesystem::current_path()))) {
        std::fprintf(stderr, "veldorin: %s\n", refusal->c_str());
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
    // Everything printed since the start, as pages beside the printer output. The settings of the
    // run choose the paper while they exist; the last paper serves the final drawing.
    PaperFormat paper;
    const PrinterSettings* settings = nullptr;
    // A signal leaves no time to draw: it has `veldorin print` draw the pages from the file.
    const auto pagesCommand = [&terminal](const PaperFormat& paper) {
        std::vector<std::string> command = {"/proc/self/exe", "print"};
        if (paper.wideCarriage) command.push_back("--wide");
        if (paper.condensedCharsPerInch >= 5 && paper.condensedCharsPerInch <= 30)
            command.insert(command.end(), {"--cpi", decimal(paper.condensedCharsPerInch)});
        terminal->setPagesCommand(std::move(command));
    };
    pagesCommand(paper);
    terminal->setPagesWriter([&](std::string_view printed, const std::filesystem::path& pdf) {
        if (settings) paper = paperOf(*settings);
        pagesCommand(paper);
        writePdfFile(printed, paper, pdf);
    });
    struct Forget {
        const PrinterSettings*& settings;
        ~Forget() { settings = nullptr; }
    };
    int code = 0;
    int runtimeError = 0;
    std::string farewell;
    try {
        Program program(*terminal);
        settings = &program.printer;
        Forget forget{settings};
        code = runProgram(program);
        if (settings) paper = paperOf(*settings);
    } catch (const ProgramExit& e) {
        code = e.code;
        farewell = e.message;
    } catch (const RuntimeError& e) {
        runtimeError = e.code;
        code = e.code;
    } catch (const std::exception& e) {
        const auto pagesFailure = terminal->updatePages(true);
        terminal.reset();
        std::fprintf(stderr, "veldorin: %s\n", e.what());
        if (pagesFailure)
            std::fprintf(stderr, "veldorin: printout not kept as PDF: %s\n", pagesFailure->c_str());
        return 1;
    }
    terminal->present();
    const auto pagesFailure = terminal->updatePages(true);
    terminal.reset();
    if (!farewell.empty()) std::fprintf(stderr, "%s\n", farewell.c_str());
    if (runtimeError != 0) std::fprintf(stderr, "%s\n", runtimeErrorLine(runtimeError).c_str());
    if (pagesFailure)
        std::fprintf(stderr, "veldorin: printout not kept as PDF: %s\n", pagesFailure->c_str());
    return code;
}
