// `veldorin print INPUT.PRN OUTPUT.PDF`: a captured printer stream as the pages it prints.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "cli/number_options.h"
#include "cli/subcommands.h"
#include "printout/page_drawing.h"
#include "printout/printer_stream.h"

namespace veldorin {

namespace {

struct PrintOptions {
    std::string input;
    std::string output;
    std::uintmax_t from = 0;
    bool wideCarriage = false;
    double condensedCharsPerInch = 17.1;
};

int runPrint(const PrintOptions& options, const CommandStreams& streams) {
    std::string bytes;
    if (options.input == "-") {
        bytes.assign(std::istreambuf_iterator<char>(streams.in), {});
    } else {
        std::ifstream file(options.input, std::ios::binary);
        if (!file) {
            streams.err << "veldorin print: cannot read " << options.input << "\n";
            return 1;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), {});
        if (file.bad()) {
            streams.err << "veldorin print: cannot read " << options.input << "\n";
            return 1;
        }
    }
    bytes.erase(0, std::min<std::uintmax_t>(options.from, bytes.size()));
    PaperFormat paper;
    paper.wideCarriage = options.wideCarriage;
    paper.condensedCharsPerInch = options.condensedCharsPerInch;
    const Printout printout = printStream(bytes, paper);
    if (printout.pages.empty()) {
        streams.err << "veldorin print: " << options.input
                    << " prints nothing; no PDF was written\n";
        return 1;
    }
    try {
        writePdf(printout, options.output);
    } catch (const PrintoutError& e) {
        streams.err << "veldorin print: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

void addPrintCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    CLI::App* print =
        app.add_subcommand("print", "Turn a captured printer stream (PRINTER.PRN) into PDF pages");
    auto options = std::make_shared<PrintOptions>();
    print->add_option("INPUT", options->input, "The printer bytes; - for standard input")
        ->required();
    print->add_option("OUTPUT", options->output, "The PDF file to write")->required();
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
