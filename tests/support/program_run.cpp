#include "support/program_run.h"

#include "printer/printer_settings.h"
#include "shell/main_menu.h"

namespace veldorin::test {

RunResult ProgramRun::run(std::string_view keys) {
    io.type(keys);
    const auto settings = io.currentDirectory() / "PRINTER.DTA";
    if (withPrinterSettings && !std::filesystem::exists(settings))
        writePrinterFile(settings, defaultPrinterFileLines());
    try {
        return {End::Exit, runProgram(program)};
    } catch (const ProgramExit& e) {
        return {End::Exit, e.code};
    } catch (const RuntimeError& e) {
        return {End::RuntimeError, e.code};
    } catch (const ScriptExhausted&) {
        return {End::ScriptExhausted, 0};
    }
}

}  // namespace veldorin::test
