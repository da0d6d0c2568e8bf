#include "cli/report_lines.h"

#include "core/closure.h"
#include "core/figure_shape.h"
#include "core/results_lines.h"
#include "platform/cp437.h"

namespace veldorin {

std::vector<std::string> reportLines(const Plat& plat) {
    PlatMeasures s;
    measureClosure(s, plat);
    std::vector<std::string> out = reportHeading();
    for (std::string& line : reportCourseLines(plat))
        out.push_back(std::move(line));
    for (std::string& line : reportFigures(s.result))
        out.push_back(std::move(line));
    // What the figures assume, when the courses do not run clockwise round one loop.
    const std::vector<std::string> shape = figureShapeLines(figureShape(plat), plat.list.count);
    if (!shape.empty()) out.push_back("");
    for (const std::string& line : shape)
        out.push_back(line);
    return out;
}

std::string utf8Of(const std::string& cp437) {
    std::string out;
    for (char c : cp437)
        appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

}  // namespace veldorin
