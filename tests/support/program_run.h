// Runs the program on the headless face: keys in, screen, pauses, tones and printer bytes out.
#pragma once

#include <string>
#include <string_view>

#include "platform/headless.h"
#include "state/program.h"

namespace veldorin::test {

enum class End { Exit, RuntimeError, ScriptExhausted };

struct RunResult {
    End end;
    int code;  // exit code or run-time error number; 0 when the script ran out
};

struct ProgramRun {
    HeadlessPlatform io;
    Program program{io};

    // A whole run starts as after a first start: the default PRINTER.DTA is written into the
    // current directory unless one is there already. A test of the first start clears this.
    bool withPrinterSettings = true;

    // Types the keys (key::fromNotation) and runs the whole program until it ends or the script
    // runs out.
    RunResult run(std::string_view keys);
    // Runs any part of the program the same way.
    template <typename F>
    RunResult runPart(std::string_view keys, F&& part) {
        io.type(keys);
        try {
            part(program);
        } catch (const ProgramExit& e) {
            return {End::Exit, e.code};
        } catch (const RuntimeError& e) {
            return {End::RuntimeError, e.code};
        } catch (const ScriptExhausted&) {
            return {End::ScriptExhausted, 0};
        }
        return {End::Exit, 0};
    }

    std::string row(int r) const { return io.screen().rowText(r); }
    std::string text(int column, int row, int length) const {
        return io.screen().rowText(row, column, column + length - 1);
    }
    const Cell& cell(int column, int row) const { return io.screen().cell(column, row); }
};

}  // namespace veldorin::test
