// One line of veldorin batch: a plat as JSON in, its result line out; and the stream of lines.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace veldorin {

// The most a line may hold, its line end not counted. A longer line gets an error line of its
// own and is read no further than its end, so that it costs no memory.
constexpr std::size_t kLongestBatchLine = std::size_t{16} << 20;  // 16 MiB
// How deep arrays and objects may nest in a line. A plat needs two levels and an id a few; the
// limit keeps a line of brackets from exhausting the stack of whatever walks the values.
constexpr int kDeepestBatchNesting = 64;

// The result line of one input line, without its line end; never throws for bad input. Compact:
// the short result of every line that does not say otherwise.
std::string batchResultLine(std::string_view input, bool compact = false);

// How a stream of lines ended.
struct BatchEnd {
    bool written = true;  // false: a write failed, and the rest of the stream was left unanswered
    int readError = 0;    // the error number of a read that failed part way (its line unanswered)
};

// Answers every line of `in` on `out`, in order, each as soon as nothing more is waiting.
BatchEnd answerBatch(std::istream& in, std::ostream& out, bool compact = false);

}  // namespace veldorin
