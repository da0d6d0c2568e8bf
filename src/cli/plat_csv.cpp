#include "cli/plat_csv.h"

#include <charconv>

#include "cli/shown_text.h"
#include "core/line_to_close.h"

namespace veldorin {

namespace {

// The shortest text that reads back as the same double.
std::string number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string();
}

}  // namespace

std::string csvField(std::string_view text) {
    const std::string shown = shownText(text);
    if (shown.find_first_of(",\"\r\n") == std::string::npos) return shown;
    std::string out = "\"";
    for (char c : shown) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csvHeader() {
    return "file,courses,gap_feet,precision_ratio,area_square_feet,area_acres,"
           "meets_min_precision,error\n";
}

std::string csvRow(std::string_view file, const Plat& plat, std::optional<bool> meets) {
    const TraverseResult r = figureAsClosed(plat).closure;
    std::string row =
        csvField(file) + "," + std::to_string(plat.list.count) + "," + number(r.gapInClosure) + ",";
    if (r.gapInClosure > 0) row += number(r.traverseLength / r.gapInClosure);
    row += "," + number(r.areaSquareFeet) + "," + number(r.areaAcres) + ",";
    if (meets) row += *meets ? "true" : "false";
    return row + ",\n";
}

std::string csvErrorRow(std::string_view file, std::string_view error) {
    return csvField(file) + ",,,,,,," + csvField(error) + "\n";
}

}  // namespace veldorin
