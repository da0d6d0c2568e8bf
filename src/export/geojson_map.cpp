#include "export/geojson_map.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace veldorin {

namespace {

nlohmann::json coordinatesOf(const PreparedPlacement& placement, FigurePoint p) {
    const LonLat at = placeOnMap(placement, p);
    return nlohmann::json::array({at.lon, at.lat});
}

const char* kindName(SideKind kind) {
    switch (kind) {
        case SideKind::Course:
            return "course";
        case SideKind::ArcTracing:
            return "arc tracing";
        case SideKind::ClosingGap:
            return "closing gap";
    }
    return "course";
}

}  // namespace

std::string geojsonOf(const PlatFigure& f, const MapPlacement& m) {
    const PreparedPlacement placement = preparePlacement(m);
    auto project = [&](FigurePoint p) { return coordinatesOf(placement, p); };
    nlohmann::json features = nlohmann::json::array();

    // The ring: the point of beginning, the end of every side, and the point of beginning again.
    std::vector<FigurePoint> ring{FigurePoint{}};
    for (const FigureSide& s : f.sides)
        ring.push_back(s.to);
    ring.back() = FigurePoint{};
    double twiceArea = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        twiceArea += ring[i].east * ring[i + 1].north - ring[i + 1].east * ring[i].north;
    if (ring.size() >= 4 && twiceArea != 0) {
        // Counter-clockwise, as the format asks of an outer ring.
        if (twiceArea < 0) std::reverse(ring.begin(), ring.end());
        nlohmann::json coordinates = nlohmann::json::array();
        for (FigurePoint p : ring)
            coordinates.push_back(project(p));
        features.push_back(
            {{"type", "Feature"},
             {"geometry",
              {{"type", "Polygon"}, {"coordinates", nlohmann::json::array({coordinates})}}},
             {"properties", {{"kind", "parcel"}, {"title", f.title}, {"gap_feet", f.gapLength}}}});
    }

    for (const FigureSide& s : f.sides) {
        nlohmann::json properties = {
            {"line", s.line},
            {"text", s.courseText},
            {"kind", kindName(s.kind)},
            {"bearing", s.bearing},
            {"length_feet", std::hypot(s.to.east - s.from.east, s.to.north - s.from.north)}};
        features.push_back(
            {{"type", "Feature"},
             {"geometry",
              {{"type", "LineString"},
               {"coordinates", nlohmann::json::array({project(s.from), project(s.to)})}}},
             {"properties", properties}});
    }
    features.push_back({{"type", "Feature"},
                        {"geometry", {{"type", "Point"}, {"coordinates", project(FigurePoint{})}}},
                        {"properties", {{"kind", "point of beginning"}}}});

    const nlohmann::json collection = {
        {"type", "FeatureCollection"}, {"name", f.title}, {"features", features}};
    return collection.dump(1) + "\n";
}

}  // namespace veldorin
