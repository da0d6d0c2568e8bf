// veldorin batch: one plat per input line as JSON, one result line per plat, in order.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ios>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/batch_plat.h"
#include "cli/batch_result.h"
#include "cli/json_output.h"
#include "cli/plat_json.h"
#include "cli/plat_review.h"
#include "cli/subcommands.h"

namespace veldorin {

namespace {

using simdjson::dom::element;

const std::string kTooLong = tooLongLineWords();

void writeId(JsonOutput& out, const element* id) {
    key(out, "id");
    if (id)
        writeJsonValue(out, *id);
    else
        null(out);
}

void errorLine(std::string& results, const element* id, std::string_view what) {
    JsonOutput out(results);
    openObject(out);
    writeId(out, id);
    key(out, "error");
    text(out, what);
    closeObject(out);
}

// Appends the result of one line, without its line end.
void answerLine(BatchLineReader& reader, std::string_view input, bool compact,
                std::string& results) {
    BatchLine line;
    const auto why = readBatchLine(reader, input, line);
    const element* id = line.id ? &*line.id : nullptr;
    if (why) {
        errorLine(results, id, *why);
    } else {
        JsonOutput out(results);
        openObject(out);
        writeId(out, id);
        std::string refusal;
        if (line.compact.value_or(compact)) {
            writeCompactPlatJson(out, reader.plat);
            writeCompactReviewJson(out, reader.plat, line.review, refusal);
        } else {
            writePlatJson(out, reader.plat);
            writeReviewJson(out, reader.plat, line.review, refusal);
        }
        closeObject(out);
    }
    afterBatchLine(reader, input.size());
}

// The lines of a stream, read in blocks as they come; each line is handed over whole, without its
// CR LF or LF, up to the longest a line may be.
struct LineReader {
    std::streambuf& buffer;
    std::string block;
    std::size_t at = 0;       // where the next line starts in the block
    std::size_t scanned = 0;  // how far the block is known to hold no line end
    bool ended = false;
    int readError = 0;
};

// Whether reading on would wait for the stream: the block holds no whole line and the stream
// nothing more yet.
bool wouldWait(LineReader& r) {
    if (r.ended) return false;
    if (std::memchr(r.block.data() + r.at, '\n', r.block.size() - r.at)) return false;
    try {
        return r.buffer.in_avail() <= 0;
    } catch (const std::ios_base::failure&) {
        return false;  // the next read says why
    }
}

// Reads what the stream has (waiting for one byte when it has nothing) onto the block; false at
// its end or when it cannot be read (readError then says why).
bool readMore(LineReader& r) {
    if (r.at > 0) {
        r.block.erase(0, r.at);
        r.scanned -= r.at;
        r.at = 0;
    }
    errno = 0;  // only reads below
    try {
        if (r.buffer.sgetc() == std::char_traits<char>::eof()) {
            r.ended = true;
            return false;
        }
        const std::streamsize waiting = std::max<std::streamsize>(r.buffer.in_avail(), 1);
        const std::size_t old = r.block.size();
        r.block.resize(old + static_cast<std::size_t>(waiting));
        const std::streamsize got = r.buffer.sgetn(r.block.data() + old, waiting);
        r.block.resize(old + static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
    } catch (const std::ios_base::failure&) {
        // A file stream's buffer throws on a failed read (standard input a directory, an I/O
        // error): the line is not whole.
        r.readError = errno != 0 ? errno : EIO;
        r.ended = true;
        return false;
    }
    return true;
}

// The next line; false at the end of the input, or when it cannot be read. A line past the
// longest is read to its end and dropped, and `tooLong` says so.
bool nextLine(LineReader& r, std::string_view& line, bool& tooLong) {
    tooLong = false;
    for (;;) {
        const char* const start = r.block.data() + r.scanned;
        if (const void* end = std::memchr(start, '\n', r.block.size() - r.scanned)) {
            const std::size_t at =
                static_cast<std::size_t>(static_cast<const char*>(end) - r.block.data());
            line = std::string_view(r.block).substr(r.at, at - r.at);
            r.at = r.scanned = at + 1;
            break;
        }
        r.scanned = r.block.size();
        if (r.block.size() - r.at > kLongestBatchLine + 1) {
            // Too long to keep: the rest of the line is read and let go.
            tooLong = true;
            r.block.clear();
            r.at = r.scanned = 0;
        }
        if (!readMore(r)) {
            if (r.readError != 0 || (r.at == r.block.size() && !tooLong)) return false;
            line = std::string_view(r.block).substr(r.at);
            r.at = r.scanned = r.block.size();
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kLongestBatchLine) tooLong = true;
    return true;
}

}  // namespace

std::string batchResultLine(std::string_view input, bool compact) {
    BatchLineReader checker;
    std::string result;
    answerLine(checker, input, compact, result);
    return result;
}

BatchEnd answerBatch(std::istream& in, std::ostream& out, bool compact) {
    LineReader reader{*in.rdbuf(), {}};
    BatchLineReader checker;
    std::string results;
    std::string_view line;
    bool tooLong = false;
    BatchEnd end;
    while (nextLine(reader, line, tooLong)) {
        if (tooLong)
            errorLine(results, nullptr, kTooLong);
        else
            answerLine(checker, line, compact, results);
        results += '\n';
        // Written in blocks, and whenever the input has nothing more waiting, so that a slow
        // stream gets its results as they come. Memory stays that of one block however long
        // the stream.
        if (results.size() >= 1 << 16 || wouldWait(reader)) {
            // Nothing more can reach the reader: the rest of the stream stays unanswered, and the
            // command line says so.
            if (!writeOutput(out, results) || !flushOutput(out)) {
                end.written = false;
                return end;
            }
            results.clear();
        }
    }
    end.readError = reader.readError;
    end.written = writeOutput(out, results) && flushOutput(out);
    return end;
}

void addBatchCommand(CLI::App& app, const CommandStreams& streams, int& status) {
    CLI::App* batch = app.add_subcommand(
        "batch", "Check a stream of plats: one JSON plat per input line, one result line each");
    auto compact = std::make_shared<bool>(false);
    batch->add_flag("--compact", *compact,
                    "One short result a plat: its id, closure, area and line to close (and the "
                    "likeliest wrong call and the adjusted area, when asked), without the courses");
    batch->footer(
        "Each input line: {\"id\": ..., \"angles\": \"minutes\"|\"seconds\", \"units\": "
        "\"feet\"|\"chains\", \"courses\": [\"N4530E200\", ...], \"arc_area\": 0}, and as asked "
        "\"blunders\": true, \"top\": 5, \"adjust\": \"compass\"|\"transit\"|\"least-squares\", "
        "\"min_precision\": 5000, \"compact\": true|false\n"
        "Each output line, in order: the result as check --json writes it, with the id, or "
        "{\"id\": ..., \"error\": \"...\"}.");
    batch->callback([&streams, &status, compact] {
        std::ios::sync_with_stdio(false);
        const BatchEnd end = answerBatch(streams.in, streams.out, *compact);
        if (end.readError != 0)
            complain("standard input cannot be read: " + std::string(std::strerror(end.readError)) +
                     "; the lines after the last answered are unanswered");
        status = end.written && end.readError == 0 ? kExitDone : kExitBadInput;
    });
}

}  // namespace veldorin
