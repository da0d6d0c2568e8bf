// The fields of the layers that plot writes for GIS software, in their order.
#pragma once

#include <string>
#include <vector>

namespace veldorin::test {

inline const std::vector<std::string> kParcelFields{"file",   "title",     "area_sq_ft", "acres",
                                                    "gap_ft", "precision", "ratio",      "courses",
                                                    "units",  "foot",      "placed"};
inline const std::vector<std::string> kCourseFields{
    "file", "line", "call", "bearing", "length_ft", "kind", "radius_ft", "central", "arc_ft"};
inline const std::vector<std::string> kCornerFields{"file", "number", "northing", "easting"};

}  // namespace veldorin::test
