// `veldorin print INPUT.PRN OUTPUT.PDF`: a captured printer stream as the pages it prints.
#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "cli/input_bytes.h"
#include "cli/number_options.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "printout/page_drawing.h"
#include "printout/printer_stream.h"

namespace veldorin {

namespace {

// The most a printout is read from: far more than years of reports and sketches, yet an input
// that never ends (/dev/zero, a runaway pipe) is refused before it fills the memory.
constexpr std::size_t kLongestStream = std::size_t{64} << 20;
constexpr const char* kLongestStreamWords = "64 MiB";

constexpr int kExitNotPrinted = 1;

struct PrintOptions {
    std::string input;
    std::string output;
    std::uintmax_t from = 0;
    bool wideCarriage = false;
    double condensedCharsPerInch = 17.1;
};

// Whether two names lead to the same existing file.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISREG(sa.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The PDF on standard output, for a pipe into lp or a viewer. A failed write stops the drawing;
// the command line says it once the run ends.
PagesPrinted writePdfOut(std::string_view stream, const PaperFormat& paper, std::ostream& out) {
    return writePdf(stream, paper, [&out](std::string_view bytes) -> std::optional<std::string> {
        if (writeOutput(out, bytes)) return std::nullopt;
        return std::string("standard output cannot be written");
    });
}

int runPrint(const PrintOptions& options, const CommandStreams& streams) {
    // File names come from outside.
    const auto say = [&streams](const std::string& text) {
        streams.err << "veldorin print: " << shownText(text) << "\n";
    };
    if (options.output != "-" && sameFile(options.input, options.output)) {
        say(options.output + ": is the input; its printer bytes are kept");
        return kExitBadInput;
    }
    if (options.output == "-" && streams.outIsTerminal) {
        say("standard output is a terminal, which cannot show a PDF; redirect it to a file or "
            "pipe it into a program (veldorin print IN - | lp)");
        return kExitBadInput;
    }
    const InputBytes input =
        readInputBytes(options.input, streams.in, kLongestStream, options.from);
    const std::string inputName = options.input == "-" ? "standard input" : options.input;
    if (input.failure) {
        say(inputName + ": cannot be read: " + *input.failure);
        return kExitNotPrinted;
    }
    if (input.tooLarge) {
        say(inputName + ": more than " + kLongestStreamWords +
            " of printer bytes, the most one printout is read from; print a part of it (--from "
            "BYTE starts later)");
        return kExitBadInput;
    }
    PaperFormat paper;
    paper.wideCarriage = options.wideCarriage;
    paper.condensedCharsPerInch = options.condensedCharsPerInch;
    PagesPrinted printed;
    try {
        printed = options.output == "-" ? writePdfOut(input.bytes, paper, streams.out)
                                        : writePdfFile(input.bytes, paper, options.output);
    } catch (const PrintoutError& e) {
        if (options.output == "-" && !streams.out) return kExitNotPrinted;
        say(e.what());
        return kExitNotPrinted;
    }
    if (printed.pages == 0) {
        say(inputName + " prints nothing; no PDF was written");
        return kExitNotPrinted;
    }
    if (printed.marksLeftOut > 0) {
        say(inputName + ": " + std::to_string(printed.marksLeftOut) +
            " marks were left out: a page is drawn with at most " +
            std::to_string(kMostDotsOnAPage) + " dots and " + std::to_string(kMostGlyphsOnAPage) +
            " characters");
        return kExitNotPrinted;
    }
    return kExitDone;
}

}  // namespace

void addPrintCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    CLI::App* print =
        app.add_subcommand("print", "Turn a captured printer stream (PRINTER.PRN) into PDF pages");
    auto options = std::make_shared<PrintOptions>();
    print->add_option("INPUT", options->input, "The printer bytes; - for standard input")
        ->required();
    print->add_option("OUTPUT", options->output, "The PDF file to write; - for standard output")
        ->required();
    print
        ->add_option("--from", options->from,
                     "Start at this byte of INPUT (a file appended to by several runs)")
        ->check(wholeFromTo(0, std::numeric_limits<std::uint64_t>::max(), "bytes"));
    print->add_flag("--wide", options->wideCarriage, "Wide carriage: 13.6-inch lines");
    print
        ->add_option("--cpi", options->condensedCharsPerInch,
                     "Characters per inch of compressed print")
        ->capture_default_str()
        ->check(realFromTo(5, 30));
    print->callback([options, &streams, &status] { status = runPrint(*options, streams); });
}

}  // namespace veldorin
