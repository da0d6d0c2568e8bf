// The run-time errors of the program: a failed input or output that the program does not handle
// itself ends the run with its number, as the PC's run-time library did ("Runtime error 101").
#pragma once

#include <string>
#include <utility>

namespace veldorin {

constexpr int kPathNotFound = 3;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr int kDeviceWriteFault = 160;
constexpr int kHeapOverflow = 203;

// Thrown, caught only where the run began (main, a command line, or a test), except a failed save,
// which the program reports and survives. The detail (a path, say) is for a command line to print;
// the interactive program shows only the number.
struct RuntimeError {
    explicit RuntimeError(int errorCode, std::string errorDetail = {}, std::string errorReason = {})
        : code(errorCode), detail(std::move(errorDetail)), reason(std::move(errorReason)) {}

    int code;
    std::string detail;
    // Why, in a few words, when the host said ("no such directory").
    std::string reason;
};

// A short meaning of a run-time error number, for the line printed when the run ends.
std::string runtimeErrorMeaning(int code);
// "Runtime error N: meaning".
std::string runtimeErrorLine(int code);
// runtimeErrorLine, followed by " (detail)" or " (detail: reason)" when the error has them.
std::string runtimeErrorReport(const RuntimeError& error);

}  // namespace veldorin
