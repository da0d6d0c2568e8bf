// veldorin batch: one plat per input line as JSON, one result line per plat, in order.
#include <cerrno>
#include <cstring>
#include <ios>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/batch_plat.h"
#include "cli/batch_result.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "cli/subcommands.h"

namespace veldorin {

namespace {

std::string errorLine(const Json& id, const std::string& what) {
    return Json{{"id", id}, {"error", what}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const std::string kTooLong = tooLongLineWords();

// The next line, its CR LF or LF taken off; false at the end of the input, or when it cannot be
// read (`readError` then says why). Past the longest line, the rest is read and dropped and
// `tooLong` says so.
bool readBatchLine(std::istream& in, std::string& line, bool& tooLong, int& readError) {
    line.clear();
    tooLong = false;
    std::streambuf& buffer = *in.rdbuf();
    bool any = false;
    errno = 0;  // only reads below
    try {
        for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
            any = true;
            if (c == '\n') break;
            if (line.size() < kLongestBatchLine + 1)
                line += static_cast<char>(c);
            else
                tooLong = true;
        }
    } catch (const std::ios_base::failure&) {
        // A file stream's buffer throws on a failed read (standard input a directory, an I/O
        // error): the line is not whole.
        readError = errno != 0 ? errno : EIO;
        return false;
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLongestBatchLine) tooLong = true;
    if (tooLong) line.clear();
    return true;
}

}  // namespace

std::string batchResultLine(const std::string& input) {
    Plat plat;
    BatchRequest request;
    if (const auto why = readBatchPlat(input, plat, request)) return errorLine(request.id, *why);
    Json out{{"id", request.id}};
    addPlatJson(out, plat);
    std::string refusal;
    addReviewJson(out, plat, request.review, refusal);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

BatchEnd answerBatch(std::istream& in, std::ostream& out) {
    std::string line;
    std::string results;
    bool tooLong = false;
    BatchEnd end;
    while (readBatchLine(in, line, tooLong, end.readError)) {
        results += tooLong ? errorLine(nullptr, kTooLong) : batchResultLine(line);
        results += '\n';
        // Written in blocks, and whenever the input has nothing more waiting, so that a slow
        // stream gets its results as they come. Memory stays that of one block however long
        // the stream.
        if (results.size() >= 1 << 16 || in.rdbuf()->in_avail() <= 0) {
            // Nothing more can reach the reader: the rest of the stream stays unanswered, and the
            // command line says so.
            if (!writeOutput(out, results) || !flushOutput(out)) {
                end.written = false;
                return end;
            }
            results.clear();
        }
    }
    end.written = writeOutput(out, results) && flushOutput(out);
    return end;
}

void addBatchCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    CLI::App* batch = app.add_subcommand(
        "batch", "Check a stream of plats: one JSON plat per input line, one result line each");
    batch->footer(
        "Each input line: {\"id\": ..., \"angles\": \"minutes\"|\"seconds\", \"units\": "
        "\"feet\"|\"chains\", \"courses\": [\"N4530E200\", ...], \"arc_area\": 0}, and as asked "
        "\"blunders\": true, \"top\": 5, \"adjust\": \"compass\"|\"transit\"|\"least-squares\", "
        "\"min_precision\": 5000\n"
        "Each output line, in order: the result as check --json writes it, with the id, or "
        "{\"id\": ..., \"error\": \"...\"}.");
    batch->callback([&streams, &status] {
        std::ios::sync_with_stdio(false);
        const BatchEnd end = answerBatch(streams.in, streams.out);
        if (end.readError != 0)
            complain("standard input cannot be read: " + std::string(std::strerror(end.readError)) +
                     "; the lines after the last answered are unanswered");
        status = end.written && end.readError == 0 ? kExitDone : kExitBadInput;
    });
}

}  // namespace veldorin
