#include "gis/gis_layers.h"

#include <gdal_priv.h>
#include <ogr_feature.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/units.h"
#include "export/boundary_arcs.h"
#include "export/parcel_outline.h"
#include "gis/gdal_call.h"

namespace veldorin {

namespace fs = std::filesystem;

struct GisWriterState {
    GisMap map;
    GDALDatasetUniquePtr dataset;
    OGRSpatialReference srs;
    bool hasSrs = false;
    OGRLayer* layer = nullptr;
    GisLayer which = GisLayer::Parcels;
    bool inTransaction = false;
};

GisWriter::GisWriter() = default;
GisWriter::~GisWriter() = default;
GisWriter::GisWriter(GisWriter&&) noexcept = default;
GisWriter& GisWriter::operator=(GisWriter&&) noexcept = default;

namespace {

// --- The layers' fields -----------------------------------------------------------------------

struct FieldSpec {
    const char* name;
    OGRFieldType type;
    // A Shapefile's table keeps text to a width and numbers to a width and decimals.
    int shapefileWidth;
    int shapefileDecimals = 0;
};

constexpr int kNumberWidth = 24;

constexpr std::array kParcelFields{
    FieldSpec{"file", OFTString, 254},
    FieldSpec{"title", OFTString, 254},
    FieldSpec{"area_sq_ft", OFTReal, kNumberWidth, 3},
    FieldSpec{"acres", OFTReal, kNumberWidth, 6},
    FieldSpec{"gap_ft", OFTReal, kNumberWidth, 6},
    FieldSpec{"precision", OFTReal, kNumberWidth, 6},
    FieldSpec{"ratio", OFTReal, kNumberWidth, 3},
    FieldSpec{"courses", OFTInteger, 0},
    FieldSpec{"units", OFTString, 6},
    FieldSpec{"foot", OFTString, 13},
    FieldSpec{"placed", OFTString, 254},
};
constexpr std::array kCourseFields{
    FieldSpec{"file", OFTString, 254},
    FieldSpec{"line", OFTInteger, 0},
    FieldSpec{"call", OFTString, 18},
    FieldSpec{"bearing", OFTString, 20},
    FieldSpec{"length_ft", OFTReal, kNumberWidth, 6},
    FieldSpec{"kind", OFTString, 8},
    FieldSpec{"radius_ft", OFTReal, kNumberWidth, 6},
    FieldSpec{"central", OFTReal, kNumberWidth, 9},
    FieldSpec{"arc_ft", OFTReal, kNumberWidth, 6},
};
constexpr std::array kCornerFields{
    FieldSpec{"file", OFTString, 254},
    FieldSpec{"number", OFTInteger, 0},
    FieldSpec{"northing", OFTReal, kNumberWidth, 6},
    FieldSpec{"easting", OFTReal, kNumberWidth, 6},
};

template <std::size_t N>
void createFields(GisWriterState& s, const std::array<FieldSpec, N>& fields) {
    for (const FieldSpec& spec : fields) {
        OGRFieldDefn field(spec.name, spec.type);
        if (s.map.format == GisFormat::Shapefile && spec.shapefileWidth > 0) {
            field.SetWidth(spec.shapefileWidth);
            field.SetPrecision(spec.shapefileDecimals);
        }
        GdalCall call;
        call.check(s.layer->CreateField(&field) == OGRERR_NONE,
                   std::string("the field ") + spec.name);
    }
}

// --- Geometry --------------------------------------------------------------------------------

bool curvesKept(GisFormat format) {
    return format == GisFormat::GeoPackage;
}

OGRwkbGeometryType layerGeometry(GisFormat format, GisLayer layer) {
    switch (layer) {
        case GisLayer::Parcels:
            return curvesKept(format) ? wkbCurvePolygon : wkbPolygon;
        case GisLayer::Courses:
            return curvesKept(format) ? wkbCurve : wkbLineString;
        case GisLayer::Corners:
            return wkbPoint;
    }
    return wkbUnknown;
}

template <typename Curve>
std::unique_ptr<Curve> curveThrough(const PreparedPlatPlacement& p,
                                    const std::vector<FigurePoint>& points) {
    auto curve = std::make_unique<Curve>();
    curve->setNumPoints(static_cast<int>(points.size()), FALSE);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const MapPoint at = placed(p, points[i]);
        curve->setPoint(static_cast<int>(i), at.x, at.y);
    }
    return curve;
}

std::unique_ptr<OGRCurve> pieceCurve(const PreparedPlatPlacement& p, const OutlinePiece& piece) {
    if (piece.circular) return curveThrough<OGRCircularString>(p, piece.points);
    return curveThrough<OGRLineString>(p, piece.points);
}

std::unique_ptr<OGRGeometry> parcelGeometry(const PreparedPlatPlacement& p,
                                            const ParcelOutline& outline) {
    const bool curved = std::any_of(outline.pieces.begin(), outline.pieces.end(),
                                    [](const OutlinePiece& piece) { return piece.circular; });
    if (curved) {
        auto ring = std::make_unique<OGRCompoundCurve>();
        for (const OutlinePiece& piece : outline.pieces)
            ring->addCurveDirectly(pieceCurve(p, piece).release());
        auto polygon = std::make_unique<OGRCurvePolygon>();
        polygon->addRingDirectly(ring.release());
        return polygon;
    }
    std::vector<FigurePoint> points;
    for (const OutlinePiece& piece : outline.pieces)
        points.insert(points.end(), piece.points.begin() + (points.empty() ? 0 : 1),
                      piece.points.end());
    auto ring = curveThrough<OGRLinearRing>(p, points);
    auto polygon = std::make_unique<OGRPolygon>();
    polygon->addRingDirectly(ring.release());
    return polygon;
}

// The circle through three points of the map, and how far a fourth lies from it, in the map's
// own units.
double offCircle(MapPoint a, MapPoint b, MapPoint c, MapPoint q) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2 * (bx * cy - by * cx);
    const double qx = q.x - a.x, qy = q.y - a.y;
    if (d == 0) return std::fabs(qx * cy - qy * cx) / std::hypot(cx, cy);
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    return std::fabs(std::hypot(qx - ux, qy - uy) - std::hypot(ux, uy));
}

// A length on the map near a point, in feet on the ground: from the feet one foot east and one
// foot north make there.
double feetOf(const PreparedPlatPlacement& p, FigurePoint near, double mapLength) {
    const MapPoint at = placed(p, near);
    const MapPoint east = placed(p, {near.east + 1, near.north});
    const MapPoint north = placed(p, {near.east, near.north + 1});
    const double smallest = std::min(std::hypot(east.x - at.x, east.y - at.y),
                                     std::hypot(north.x - at.x, north.y - at.y));
    return smallest > 0 ? mapLength / smallest : 0;
}

// The circular arcs an arc of the plat is written as. On a grid or in local feet the map is the
// ground turned and scaled, and one circle is the arc; in longitude and latitude a circle of the
// map is not one on the ground, so the arc is split until each part keeps within the chords'
// offset.
int circularParts(const PreparedPlatPlacement& p, const BoundaryCall& call,
                  const BoundaryArc& arc) {
    if (!arc.known || p.surface != MapSurface::Earth) return 1;
    constexpr int kMostParts = 4096;
    int parts = 1;
    for (; parts < kMostParts; parts *= 2) {
        bool close = true;
        const double each = arc.centralAngle / parts;
        for (int k = 0; k < parts && close; ++k) {
            const double start = k * each;
            const MapPoint a = placed(p, arcPoint(call, arc, start));
            const MapPoint b = placed(p, arcPoint(call, arc, start + each / 2));
            const MapPoint c = placed(p, arcPoint(call, arc, start + each));
            for (const double at : {start + each / 4, start + 3 * each / 4}) {
                const FigurePoint q = arcPoint(call, arc, at);
                if (!(feetOf(p, q, offCircle(a, b, c, placed(p, q))) <= kMostChordOffset))
                    close = false;
            }
        }
        if (close) break;
    }
    return parts;
}

// --- The features ------------------------------------------------------------------------------

constexpr double kExactClosure = 1e12;

double degreesOf(double radians) {
    return radians * 180 / kPi;
}

const char* unitsName(DistanceUnit unit) {
    return unit == DistanceUnit::Chains ? "chains" : "feet";
}

const char* footName(SurveyFoot foot) {
    return foot == SurveyFoot::UsSurvey ? "us" : "international";
}

void addFeature(GisWriterState& s, OGRFeature& feature, std::unique_ptr<OGRGeometry> geometry) {
    if (geometry) feature.SetGeometryDirectly(geometry.release());
    GdalCall call;
    call.check(s.layer->CreateFeature(&feature) == OGRERR_NONE,
               std::string("a feature of ") + gisLayerName(s.which));
}

MapPlatWritten writeParcel(GisWriterState& s, const MapPlat& plat, const PreparedPlatPlacement& p,
                           const std::vector<BoundaryArc>& arcs) {
    const PlatFigure& f = *plat.figure;
    std::vector<int> parts(arcs.size(), 1);
    const bool curves = curvesKept(s.map.format);
    for (std::size_t i = 0; i < arcs.size(); ++i)
        if (curves) parts[i] = circularParts(p, f.boundary[i], arcs[i]);
    if (!curves) parts = chordsPerArc(f, arcs);
    const ParcelOutline outline = parcelOutline(f, arcs, parts, curves);
    // A FlatGeobuf file keeps no feature without a shape.
    if (outline.pieces.empty() && s.map.format == GisFormat::FlatGeobuf) return {true};

    OGRFeature feature(s.layer->GetLayerDefn());
    const TraverseResult& r = f.closure;
    feature.SetField("file", plat.file.c_str());
    feature.SetField("title", f.title.c_str());
    feature.SetField("area_sq_ft", std::fabs(r.areaSquareFeet));
    feature.SetField("acres", std::fabs(r.areaAcres));
    feature.SetField("gap_ft", r.gapInClosure);
    feature.SetField("precision", r.errorRatio * 10000);
    // Past 1:10^12 the gap is the rounding of the arithmetic: the plat closes exactly.
    if (r.gapInClosure * kExactClosure > r.traverseLength)
        feature.SetField("ratio", r.traverseLength / r.gapInClosure);
    feature.SetField("courses", static_cast<int>(f.boundary.size()));
    feature.SetField("units", unitsName(f.distanceUnit));
    feature.SetField("foot", footName(plat.placement.map.foot));
    feature.SetField("placed", plat.placed.c_str());
    addFeature(s, feature, outline.pieces.empty() ? nullptr : parcelGeometry(p, outline));
    return {};
}

void writeCourses(GisWriterState& s, const MapPlat& plat, const PreparedPlatPlacement& p,
                  const std::vector<BoundaryArc>& arcs) {
    const PlatFigure& f = *plat.figure;
    const bool curves = curvesKept(s.map.format);
    const std::vector<int> chords = curves ? std::vector<int>() : chordsPerArc(f, arcs);
    for (std::size_t i = 0; i < f.boundary.size(); ++i) {
        const BoundaryCall& call = f.boundary[i];
        const BoundaryArc& arc = arcs[i];
        const int parts = curves ? circularParts(p, call, arc) : chords[i];
        const OutlinePiece piece = callPiece(call, arc, parts, curves);
        OGRFeature feature(s.layer->GetLayerDefn());
        feature.SetField("file", plat.file.c_str());
        feature.SetField("line", call.line);
        feature.SetField("call", call.courseText.c_str());
        feature.SetField("bearing", call.bearing.c_str());
        feature.SetField("length_ft", call.length);
        feature.SetField("kind", call.arc ? "arc" : "straight");
        if (arc.known) {
            feature.SetField("radius_ft", arc.radius);
            feature.SetField("central", degreesOf(arc.centralAngle));
            feature.SetField("arc_ft", arc.radius * arc.centralAngle);
        }
        addFeature(s, feature, pieceCurve(p, piece));
    }
}

void writeCorners(GisWriterState& s, const MapPlat& plat, const PreparedPlatPlacement& p) {
    const std::vector<FigurePoint> corners = boundaryCorners(*plat.figure);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const MapPoint at = placed(p, corners[i]);
        OGRFeature feature(s.layer->GetLayerDefn());
        feature.SetField("file", plat.file.c_str());
        feature.SetField("number", static_cast<int>(i + 1));
        // Eastings and northings of the map when it has them; on the earth the plat's own.
        const bool mapped = p.surface == MapSurface::Earth;
        feature.SetField("northing", mapped ? corners[i].north : at.y);
        feature.SetField("easting", mapped ? corners[i].east : at.x);
        addFeature(s, feature, std::make_unique<OGRPoint>(at.x, at.y));
    }
}

// --- The dataset -----------------------------------------------------------------------------

// GDAL's driver of each format.
const char* driverOf(GisFormat format) {
    switch (format) {
        case GisFormat::GeoPackage:
            return "GPKG";
        case GisFormat::Kml:
            return "KML";
        case GisFormat::GeoJson:
            return "GeoJSON";
        case GisFormat::FlatGeobuf:
            return "FlatGeobuf";
        case GisFormat::Shapefile:
            return "ESRI Shapefile";
    }
    return "GPKG";
}

// KML and GeoJSON are longitude and latitude of WGS 84 by definition: placed on the earth they
// take the coordinates as they are (and GDAL looks no system up); from a grid they are turned
// into them.
void chooseSystem(GisWriterState& s) {
    const GisMap& m = s.map;
    const bool lonLatOnly = m.format == GisFormat::Kml || m.format == GisFormat::GeoJson;
    GdalCall call;
    switch (m.surface) {
        case MapSurface::Local:
            s.srs.SetLocalCS("local feet from the point of beginning");
            s.srs.SetLinearUnits(m.foot == SurveyFoot::UsSurvey ? SRS_UL_US_FOOT : SRS_UL_FOOT,
                                 m.foot == SurveyFoot::UsSurvey ? CPLAtof(SRS_UL_US_FOOT_CONV)
                                                                : CPLAtof(SRS_UL_FOOT_CONV));
            s.hasSrs = true;
            break;
        case MapSurface::Earth:
            s.hasSrs = !lonLatOnly;
            if (s.hasSrs) s.srs.SetWellKnownGeogCS("WGS84");
            break;
        case MapSurface::Grid:
            s.hasSrs = s.srs.importFromEPSG(m.grid ? m.grid->epsg : 0) == OGRERR_NONE;
            call.check(s.hasSrs, "the coordinate system");
            break;
    }
    s.srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    call.check(true, "the coordinate system");
}

template <std::size_t N>
int shapefileWidthOf(const std::array<FieldSpec, N>& fields, std::string_view name) {
    for (const FieldSpec& spec : fields)
        if (name == spec.name) return spec.shapefileWidth;
    return 0;
}

// A text longer than its field holds: said before the plat is written, so that one plat in a
// deep directory leaves out that plat, not the whole file.
std::optional<std::string> textTooLong(const MapPlat& plat, GisFormat format) {
    if (format != GisFormat::Shapefile) return std::nullopt;
    const PlatFigure& f = *plat.figure;
    auto check = [](std::string_view field, const std::string& text,
                    int width) -> std::optional<std::string> {
        if (text.size() <= static_cast<std::size_t>(width)) return std::nullopt;
        return "its " + std::string(field) + " is " + std::to_string(text.size()) +
               " bytes, longer than the " + std::to_string(width) +
               " a Shapefile's table holds: left out of the map";
    };
    const std::pair<const char*, const std::string*> parcelTexts[] = {
        {"file", &plat.file}, {"title", &f.title}, {"placed", &plat.placed}};
    for (const auto& [field, text] : parcelTexts)
        if (auto why = check(field, *text, shapefileWidthOf(kParcelFields, field))) return why;
    for (const BoundaryCall& call : f.boundary) {
        if (auto why = check("call", call.courseText, shapefileWidthOf(kCourseFields, "call")))
            return why;
        if (auto why = check("bearing", call.bearing, shapefileWidthOf(kCourseFields, "bearing")))
            return why;
    }
    return std::nullopt;
}

void finishLayer(GisWriterState& s) {
    if (s.inTransaction) {
        s.inTransaction = false;
        GdalCall call;
        call.check(s.dataset->CommitTransaction() == OGRERR_NONE, gisLayerName(s.which));
    }
    if (s.layer) {
        GdalCall call;
        call.check(s.layer->SyncToDisk() == OGRERR_NONE, gisLayerName(s.which));
    }
}

}  // namespace

GisWriter openGisWriter(const fs::path& file, const GisMap& map) {
    GDALAllRegister();
    GisWriter writer;
    writer.state = std::make_unique<GisWriterState>();
    GisWriterState& s = *writer.state;
    s.map = map;
    chooseSystem(s);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverOf(map.format));
    GdalCall call;
    call.check(driver != nullptr, std::string("GDAL's ") + driverOf(map.format) + " driver");
    s.dataset.reset(driver->Create(file.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    call.check(s.dataset != nullptr, "the file");
    return writer;
}

void startGisLayer(GisWriter& writer, GisLayer layer) {
    GisWriterState& s = *writer.state;
    finishLayer(s);
    CPLStringList options;
    if (!s.map.description.empty() &&
        (s.map.format == GisFormat::GeoPackage || s.map.format == GisFormat::GeoJson))
        options.SetNameValue("DESCRIPTION", s.map.description.c_str());
    if (s.map.format == GisFormat::GeoJson) {
        // RFC 7946 wants longitude and latitude: a grid's coordinates are turned into them.
        // Placed on the earth, they are that already, each written to its last digit.
        if (s.map.surface == MapSurface::Grid) {
            options.SetNameValue("RFC7946", "YES");
            options.SetNameValue("COORDINATE_PRECISION", "15");
        }
    }
    if (s.map.format == GisFormat::Shapefile) options.SetNameValue("ENCODING", "UTF-8");
    s.which = layer;
    {
        GdalCall call;
        s.layer = s.dataset->CreateLayer(gisLayerName(layer), s.hasSrs ? &s.srs : nullptr,
                                         layerGeometry(s.map.format, layer), options.List());
        call.check(s.layer != nullptr, gisLayerName(layer));
    }
    switch (layer) {
        case GisLayer::Parcels:
            createFields(s, kParcelFields);
            break;
        case GisLayer::Courses:
            createFields(s, kCourseFields);
            break;
        case GisLayer::Corners:
            createFields(s, kCornerFields);
            break;
    }
    // One transaction a layer where the format has them: a GeoPackage writes its rows far
    // faster so.
    if (s.map.format == GisFormat::GeoPackage) {
        GdalCall call;
        s.inTransaction = s.dataset->StartTransaction() == OGRERR_NONE;
        call.check(s.inTransaction, gisLayerName(layer));
    }
}

std::optional<std::string> unplaceable(const MapPlat& plat, const GisMap& map) {
    const PlatFigure& f = *plat.figure;
    if (const auto why = textTooLong(plat, map.format)) return why;
    try {
        const PreparedPlatPlacement p =
            preparePlatPlacement(plat.placement, map.grid ? &*map.grid : nullptr);
        const std::vector<BoundaryArc> arcs = boundaryArcs(f);
        const bool curves = curvesKept(map.format);
        const std::vector<int> chords = curves ? std::vector<int>() : chordsPerArc(f, arcs);
        for (std::size_t i = 0; i < f.boundary.size(); ++i) {
            const int parts = curves ? circularParts(p, f.boundary[i], arcs[i]) : chords[i];
            for (const FigurePoint point : callPiece(f.boundary[i], arcs[i], parts, curves).points)
                placed(p, point);
        }
        for (const FigurePoint corner : boundaryCorners(f))
            placed(p, corner);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::nullopt;
}

MapPlatWritten writeMapPlat(GisWriter& writer, const MapPlat& plat) {
    GisWriterState& s = *writer.state;
    const PlatFigure& f = *plat.figure;
    const std::vector<BoundaryArc> arcs = boundaryArcs(f);
    const GridSystem* grid = s.map.grid ? &*s.map.grid : nullptr;
    const PreparedPlatPlacement p = preparePlatPlacement(plat.placement, grid);
    switch (s.which) {
        case GisLayer::Parcels:
            return writeParcel(s, plat, p, arcs);
        case GisLayer::Courses:
            writeCourses(s, plat, p, arcs);
            break;
        case GisLayer::Corners:
            writeCorners(s, plat, p);
            break;
    }
    return {};
}

void closeGisWriter(GisWriter& writer) {
    GisWriterState& s = *writer.state;
    finishLayer(s);
    s.layer = nullptr;
    GdalCall call;
    // Closing writes what the driver kept back (a FlatGeobuf's index, a KML's end); it says
    // only through its messages whether that failed.
    s.dataset.reset();
    call.check(true, "the file");
}

}  // namespace veldorin
