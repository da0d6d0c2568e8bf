#include "export/geojson_map.h"
#include "core/units.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace veldorin {

namespace {

// Local feet to longitude and latitude through PROJ, for one placement.
class Projection {
  public:
    explicit Projection(const MapPlacement& m) : rotate_(m.rotateDegrees * kPi / 180) {
        ctx_ = proj_context_create();
        // No database lookups: the whole transformation is spelt out.
        char definition[512];
        std::snprintf(definition, sizeof definition,
                      "+proj=pipeline +step +inv +proj=aeqd +lat_0=%.12f +lon_0=%.12f "
                      "+x_0=0 +y_0=0 +ellps=WGS84 +units=%s "
                      "+step +proj=unitconvert +xy_in=rad +xy_out=deg",
                      m.latitude, m.longitude, m.foot == SurveyFoot::UsSurvey ? "us-ft" : "ft");
        pj_ = proj_create(ctx_, definition);
        if (!pj_) {
            const std::string why = proj_context_errno_string(ctx_, proj_context_errno(ctx_));
            proj_context_destroy(ctx_);
            throw std::runtime_error("the map projection cannot be set up: " + why);
        }
    }
    ~Projection() {
        proj_destroy(pj_);
        proj_context_destroy(ctx_);
    }
    Projection(const Projection&) = delete;
    Projection& operator=(const Projection&) = delete;

    nlohmann::json operator()(FigurePoint p) const {
        // The plat's north turned clockwise onto true north.
        const double c = std::cos(rotate_), s = std::sin(rotate_);
        const double east = p.east * c + p.north * s;
        const double north = -p.east * s + p.north * c;
        PJ_COORD in = proj_coord(east, north, 0, 0);
        PJ_COORD out = proj_trans(pj_, PJ_FWD, in);
        if (!std::isfinite(out.lp.lam) || !std::isfinite(out.lp.phi))
            throw std::runtime_error("a corner lies off the map");
        return nlohmann::json::array({out.lp.lam, out.lp.phi});
    }

  private:
    double rotate_;
    PJ_CONTEXT* ctx_ = nullptr;
    PJ* pj_ = nullptr;
};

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
    const Projection project(m);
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
