// Options read as numbers. CLI11 takes "nan", "inf" and numbers past a type's range for numbers
// and answers a wrong one with the type's whole range in digits; these checks take only a finite
// decimal number within the option's own range, and say that range in words.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

namespace veldorin {

// A real number greater than `low`, such as a precision or a standard error.
CLI::Validator realAbove(double low);
// A real number from `low` to `high`, both included.
CLI::Validator realFromTo(double low, double high);
// Any real number of what the words say ("degrees").
CLI::Validator anyReal(const std::string& what);
// A whole number from `low` to `high`, both included; `what` names its unit, if it has one.
CLI::Validator wholeFromTo(std::uint64_t low, std::uint64_t high, const std::string& what = "");

}  // namespace veldorin
