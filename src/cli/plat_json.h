// One plat's computations as JSON members, numbers unrounded: its courses with their geometry
// and running position, the closure and precision, the area (and that of the figure as closed,
// with the way it turns), the line to close and the extents; or, compact, the closure, the area
// and the line to close alone.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/json_output.h"
#include "core/closure.h"
#include "core/course_list.h"

namespace veldorin {

// Keys in the order written.
using Json = nlohmann::ordered_json;

// The closure and the area as every JSON report names them: written, or as values of a report
// built as a tree.
void writeClosureJson(JsonOutput& out, const TraverseResult& closure);
void writeAreaJson(JsonOutput& out, const TraverseResult& closure);
Json closureJson(const TraverseResult& closure);
Json areaJson(const TraverseResult& closure);

// The object's members after the caller's own first ones ("file" or "id"), written into the
// object open in `out`.
void writePlatJson(JsonOutput& out, const Plat& plat);
// The same without the courses and the extents: "closure", "area" and "line_to_close".
void writeCompactPlatJson(JsonOutput& out, const Plat& plat);

// How the closure compares with a wanted precision of 1:minimum: a plat that closes exactly
// meets any, one with nothing to close none.
bool meetsPrecision(const Plat& plat, double minimum);
// Why a plat closes to no precision at all: no course, only courses tracing arcs (which the
// closure passes over), or courses of no length. None for a plat with a traverse to close.
std::optional<std::string> nothingToClose(const Plat& plat);

}  // namespace veldorin
