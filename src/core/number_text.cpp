#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace veldorin {

std::string trimLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string withThousandsSeparators(std::string_view number) {
    std::string s(number.substr(0, 40));
    const auto point = s.find('.');
    const int p = static_cast<int>(point == std::string::npos ? s.size() : point);
    if (s.empty()) s = " ";
    const bool signed_ = !(s[0] >= '0' && s[0] <= '9');
    // Insertion positions (1-based, each in the text as it stands after the earlier ones).
    static const std::vector<int> kPositions[13] = {
        {}, {}, {}, {}, {2}, {3}, {4}, {2, 6}, {3, 7}, {4, 8}, {2, 6, 10}, {3, 7, 11}, {4, 8, 12}};
    if (p < 13)
        for (int pos : kPositions[p])
            s.insert(static_cast<std::size_t>(pos - 1), 1, ',');
    if (signed_ && s.size() > 1 && s[1] == ',') s.erase(1, 1);
    return s.substr(0, 40);
}

double readAnyReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (digit(i))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i))
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (!digit(k)) return 0;
        while (digit(k))
            ++k;
        i = k;
    }
    if (i != text.size()) return 0;
    // from_chars reads the number to the nearest double, as strtod does, without copying it or
    // consulting the locale. It takes no leading plus; a number beyond the doubles gives 0.
    const std::size_t from = start + (text[start] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + from, text.data() + i, value);
    if (error != std::errc{} || end != text.data() + i) return 0;
    return std::isfinite(value) ? value : 0;
}

int readWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
        if (value > 32768) return 0;
    }
    if (negative) value = -value;
    return (value < -32768 || value > 32767) ? 0 : static_cast<int>(value);
}

std::string formatFixed(double value, int width, int decimals) {
    // The exact decimal expansion of the double, then rounded by hand so that a half in the last
    // place goes away from zero, as the program's number output always did.
    if (!std::isfinite(value))
        return padLeft(std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"), width);
    const bool negative = std::signbit(value);
    // The nearest text of that many decimals is the one sought unless the value lies exactly
    // halfway between two, where it goes away from zero: only then are the exact digits needed.
    // Below 2^53 / (2 x 10^decimals) a halfway value times 2 x 10^decimals is an odd whole
    // number that a double holds, so the product and its exactness tell.
    if (decimals >= 0 &&
        decimals < static_cast<int>(std::size(number_reading::kExactPowersOfTen))) {
        const double a = std::fabs(value);
        const double scale = 2 * number_reading::kExactPowersOfTen[decimals];
        const double scaled = a * scale;
        if (scaled < 9007199254740992.0) {
            const bool halfway = std::fma(a, scale, -scaled) == 0 && scaled == std::floor(scaled) &&
                                 std::fmod(scaled, 2) == 1;
            if (!halfway) {
                char text[64];
                const auto written =
                    std::to_chars(text, text + sizeof text, a, std::chars_format::fixed, decimals);
                std::string out;
                bool zero = true;
                for (const char* c = text; c != written.ptr; ++c)
                    if (*c != '0' && *c != '.') zero = false;
                if (negative && !zero) out += '-';
                out.append(text, written.ptr);
                return padLeft(out, width);
            }
        }
    }
    char buf[512];
    // The digits printf("%.*f") gives, without its slow exact arithmetic.
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                       std::chars_format::fixed, decimals + 40);
    std::string digits(buf, written.ptr);
    if (written.ec != std::errc()) {  // more digits than the buffer holds, as printf cut them
        std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, std::fabs(value));
        digits = buf;
    }
    const auto point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    const bool roundUp = frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    const std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, intLen);
    if (decimals > 0) out += "." + kept.substr(intLen);
    bool zero = true;
    for (char c : kept)
        if (c != '0') zero = false;
    if (negative && !zero) out.insert(out.begin(), '-');
    return padLeft(out, width);
}

std::string trimmedFixed(double value, int decimals) {
    std::string s = trimLeadingBlanks(formatFixed(value, 0, decimals));
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string formatInteger(long long value, int width) {
    return padLeft(std::to_string(value), width);
}

std::string padLeft(std::string_view text, int width) {
    std::string out(text);
    if (static_cast<int>(out.size()) < width)
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

std::string padRight(std::string_view text, int width) {
    std::string out(text);
    if (static_cast<int>(out.size()) < width)
        out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

}  // namespace veldorin
