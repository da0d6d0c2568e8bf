// One plat's computations as a JSON object, numbers unrounded: its courses with their geometry
// and running position, the closure and precision, the area, the line to close and the extents.
#pragma once

#include <nlohmann/json.hpp>

#include "core/course_list.h"

namespace veldorin {

// Keys in the order written.
using Json = nlohmann::ordered_json;

// The object's members after the caller's own first ones ("file" or "id"), added to `out`.
void addPlatJson(Json& out, const Plat& plat);

// How the closure compares with a wanted precision of 1:minimum (a plat that closes exactly
// always meets it).
bool meetsPrecision(const Plat& plat, double minimum);

}  // namespace veldorin
