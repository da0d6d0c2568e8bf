#include "cli/number_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace veldorin {

namespace {

// The whole text as a finite decimal number; none for anything else ("nan", "1e400", "5x").
std::optional<double> finiteReal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The shortest decimal text that reads back as the value: 5, 17.1.
std::string realText(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// 18446744073709551615 as 18,446,744,073,709,551,615 (the report's separators stop at 12 digits).
std::string grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

std::string refusal(const std::string& text, const std::string& wanted) {
    return "\"" + text + "\" is not " + wanted;
}

}  // namespace

CLI::Validator realAbove(double low) {
    const std::string wanted = "a number greater than " + realText(low);
    return CLI::Validator(
        [low, wanted](std::string& text) {
            const auto value = finiteReal(text);
            return value && *value > low ? std::string() : refusal(text, wanted);
        },
        "NUMBER>" + realText(low));
}

CLI::Validator realFromTo(double low, double high) {
    const std::string wanted = "a number from " + realText(low) + " to " + realText(high);
    return CLI::Validator(
        [low, high, wanted](std::string& text) {
            const auto value = finiteReal(text);
            return value && *value >= low && *value <= high ? std::string() : refusal(text, wanted);
        },
        "NUMBER in [" + realText(low) + " - " + realText(high) + "]");
}

CLI::Validator anyReal(const std::string& what) {
    const std::string wanted = "a number of " + what;
    return CLI::Validator(
        [wanted](std::string& text) {
            return finiteReal(text) ? std::string() : refusal(text, wanted);
        },
        "NUMBER");
}

CLI::Validator wholeFromTo(std::uint64_t low, std::uint64_t high, const std::string& what) {
    const std::string from = grouped(low);
    const std::string to = grouped(high);
    const std::string wanted =
        "a whole number" + (what.empty() ? "" : " of " + what) + " from " + from + " to " + to;
    return CLI::Validator(
        [low, high, wanted](std::string& text) {
            const auto value = wholeNumber(text);
            return value && *value >= low && *value <= high ? std::string() : refusal(text, wanted);
        },
        // In the usage, a bound that is only the type's own is left out.
        high == std::numeric_limits<std::uint64_t>::max() ? "WHOLE>=" + from
                                                          : "WHOLE in [" + from + " - " + to + "]");
}

}  // namespace veldorin
