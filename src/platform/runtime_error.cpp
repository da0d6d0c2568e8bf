#include "platform/runtime_error.h"

namespace veldorin {

std::string runtimeErrorMeaning(int code) {
    switch (code) {
        case 2:
            return "file not found";
        case 3:
            return "path not found";
        case 5:
            return "file access denied";
        case 100:
            return "disk read error";
        case 101:
            return "disk write error";
        case 102:
            return "file not assigned";
        case 103:
            return "file not open";
        case 104:
            return "file not open for input";
        case 105:
            return "file not open for output";
        case 106:
            return "invalid numeric format";
        case 150:
            return "disk is write-protected";
        case 152:
            return "drive not ready";
        case 159:
            return "printer out of paper";
        case 160:
            return "device write fault";
        case 161:
            return "device read fault";
        case 162:
            return "hardware failure";
        case 200:
            return "division by zero";
        case 201:
            return "range check error";
        case 202:
            return "stack overflow error";
        case 203:
            return "heap overflow error";
        case 204:
            return "invalid pointer operation";
        case 205:
            return "floating point overflow";
        case 206:
            return "floating point underflow";
        case 207:
            return "invalid floating point operation";
        default:
            return "input or output failure";
    }
}

std::string runtimeErrorLine(int code) {
    return "Runtime error " + std::to_string(code) + ": " + runtimeErrorMeaning(code);
}

std::string runtimeErrorReport(const RuntimeError& error) {
    std::string line = runtimeErrorLine(error.code);
    if (!error.detail.empty())
        line += " (" + error.detail + (error.reason.empty() ? "" : ": " + error.reason) + ")";
    return line;
}

}  // namespace veldorin
