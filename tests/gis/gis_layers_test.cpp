#include "gis/gis_layers.h"

#include <gdal_priv.h>
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/units.h"
#include "export/boundary_arcs.h"
#include "support/map_layers.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::ScratchDirectory;

void fill(Plat& plat, std::initializer_list<const char*> courses, double arcArea = 0) {
    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = DistanceUnit::Feet;
    plat.arcAreaTotal = arcArea;
    clearPlat(plat.list);
    for (const char* c : courses)
        appendCourse(plat, c);
}

// A triangle whose first side is an arc of 60 degrees on a 100-foot chord, bulging out to the
// north-west, traced by four courses.
PlatFigure arcTriangle() {
    Plat plat;
    fill(plat,
         {"N2230E26.105A", "N3730E26.105A", "N5230E26.105A", "N6730E26.105A", "N4500E100.000C",
          "S4500E100", "N9000W141.421"},
         905.86);
    return platFigure(plat, "ARC.PLT");
}

PlatFigure figureOf(std::initializer_list<const char*> courses, const char* title) {
    Plat plat;
    fill(plat, courses);
    return platFigure(plat, title);
}

// A 100-foot square from its south-west corner, clockwise; the same with its west side half a
// foot long.
PlatFigure square() {
    return figureOf({"N0000E100", "N9000E100", "S0000E100", "N9000W100"}, "SQUARE.PLT");
}
PlatFigure openSquare() {
    return figureOf({"N0000E100", "N9000E100", "S0000E100", "N9000W100.5"}, "OPEN.PLT");
}

constexpr double kLatitude = 40.7128;
constexpr double kLongitude = -74.0060;

GisMap onEarth(GisFormat format, SurveyFoot foot = SurveyFoot::International) {
    GisMap map;
    map.format = format;
    map.surface = MapSurface::Earth;
    map.foot = foot;
    map.description = "every plat at the same point";
    return map;
}

PlatPlacement earthPlacement(double rotate = 0, SurveyFoot foot = SurveyFoot::International) {
    PlatPlacement p;
    p.surface = MapSurface::Earth;
    p.map = {kLatitude, kLongitude, rotate, foot};
    return p;
}

// The figures into one layer each of the file, every plat at the same placement.
void writeMap(const fs::path& file, const GisMap& map, const std::vector<PlatFigure>& figures,
              const std::vector<GisLayer>& layers, const PlatPlacement& placement) {
    GisWriter writer = openGisWriter(file, map);
    for (const GisLayer layer : layers) {
        startGisLayer(writer, layer);
        for (const PlatFigure& f : figures)
            writeMapPlat(writer, {f.title, &f, placement, "here"});
    }
    closeGisWriter(writer);
}

GDALDatasetUniquePtr openMap(const fs::path& file) {
    GDALAllRegister();
    return GDALDatasetUniquePtr(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

std::vector<std::string> fieldNames(OGRLayer& layer) {
    std::vector<std::string> names;
    OGRFeatureDefn* defn = layer.GetLayerDefn();
    for (int i = 0; i < defn->GetFieldCount(); ++i)
        names.push_back(defn->GetFieldDefn(i)->GetNameRef());
    return names;
}

// The fields of a layer, in their order, after any the format adds of its own.
void expectFields(OGRLayer& layer, const std::vector<std::string>& expected,
                  const std::string& what) {
    std::vector<std::string> names = fieldNames(layer);
    ASSERT_GE(names.size(), expected.size()) << what;
    names.erase(names.begin(), names.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(names, expected) << what;
}

using test::kCornerFields;
using test::kCourseFields;
using test::kParcelFields;

struct FormatCase {
    GisFormat format;
    const char* ending;
};
const FormatCase kFormats[] = {{GisFormat::GeoPackage, ".gpkg"},
                               {GisFormat::Kml, ".kml"},
                               {GisFormat::GeoJson, ".geojson"},
                               {GisFormat::FlatGeobuf, ".fgb"},
                               {GisFormat::Shapefile, ".shp"}};

TEST(GisLayers, EveryFormatHoldsItsLayersWithTheirFields) {
    ScratchDirectory dir;
    const std::vector<PlatFigure> figures{arcTriangle(), square(), openSquare()};
    struct LayerCase {
        GisLayer layer;
        const std::vector<std::string>* fields;
        long long features;
    };
    // One feature a plat; one a call (an arc is one); one a corner, an end at the point of
    // beginning left out.
    const LayerCase layers[] = {{GisLayer::Parcels, &kParcelFields, 3},
                                {GisLayer::Courses, &kCourseFields, 3 + 4 + 4},
                                {GisLayer::Corners, &kCornerFields, 3 + 4 + 5}};
    for (const FormatCase& c : kFormats) {
        const GisMap map = onEarth(c.format);
        std::vector<fs::path> files;
        if (holdsEveryLayer(c.format)) {
            files.push_back(dir.path / (std::string("all") + c.ending));
            writeMap(files.back(), map, figures,
                     {GisLayer::Parcels, GisLayer::Courses, GisLayer::Corners}, earthPlacement());
        } else {
            for (const LayerCase& l : layers) {
                files.push_back(dir.path / (std::string(gisLayerName(l.layer)) + c.ending));
                writeMap(files.back(), map, figures, {l.layer}, earthPlacement());
            }
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const LayerCase& l = layers[i];
            const fs::path& file = files[holdsEveryLayer(c.format) ? 0 : i];
            const GDALDatasetUniquePtr data = openMap(file);
            ASSERT_TRUE(data) << file;
            OGRLayer* layer = holdsEveryLayer(c.format)
                                  ? data->GetLayerByName(gisLayerName(l.layer))
                                  : data->GetLayer(0);
            ASSERT_NE(layer, nullptr) << file << " " << gisLayerName(l.layer);
            if (!holdsEveryLayer(c.format) && c.format != GisFormat::Shapefile) {
                EXPECT_STREQ(layer->GetName(), gisLayerName(l.layer)) << file;
            }
            expectFields(*layer, *l.fields, file.string() + " " + gisLayerName(l.layer));
            EXPECT_EQ(layer->GetFeatureCount(), l.features) << file << " " << gisLayerName(l.layer);
        }
    }
}

// Square feet of a polygon of longitudes and latitudes on the WGS 84 ellipsoid.
double groundSquareFeet(const OGRGeometry& geometry) {
    std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry(0.0001));
    const OGRLinearRing* ring = linear->toPolygon()->getExteriorRing();
    geod_geodesic earth;
    geod_init(&earth, 6378137, 1 / 298.257223563);
    geod_polygon polygon;
    geod_polygon_init(&polygon, 0);
    for (int i = 0; i + 1 < ring->getNumPoints(); ++i)
        geod_polygon_addpoint(&earth, &polygon, ring->getY(i), ring->getX(i));
    double area = 0;
    geod_polygon_compute(&earth, &polygon, 0, 1, &area, nullptr);
    return std::fabs(area) / (0.3048 * 0.3048);
}

TEST(GisLayers, ParcelsMeasureThePlatsAreaOnTheGround) {
    ScratchDirectory dir;
    const std::vector<PlatFigure> figures{arcTriangle(), square(), openSquare()};
    for (const FormatCase& c : kFormats) {
        const fs::path file = dir.path / (std::string("parcels") + c.ending);
        writeMap(file, onEarth(c.format), figures, {GisLayer::Parcels}, earthPlacement());
        const GDALDatasetUniquePtr data = openMap(file);
        ASSERT_TRUE(data) << file;
        OGRLayer* layer = data->GetLayer(0);
        int seen = 0;
        for (const auto& feature : *layer) {
            ++seen;
            const double plat = feature->GetFieldAsDouble("area_sq_ft");
            EXPECT_NEAR(groundSquareFeet(*feature->GetGeometryRef()) / plat, 1, 1e-4)
                << file << " " << feature->GetFieldAsString("file");
        }
        EXPECT_EQ(seen, 3) << file;
    }
}

TEST(GisLayers, AGeoPackageKeepsArcsAsCircularArcs) {
    ScratchDirectory dir;
    const PlatFigure f = arcTriangle();
    const BoundaryArc recovered = boundaryArcs(f)[0];
    GisMap local;
    local.format = GisFormat::GeoPackage;
    const fs::path file = dir.path / "arcs.gpkg";
    writeMap(file, local, {f}, {GisLayer::Parcels, GisLayer::Courses}, PlatPlacement{});
    const GDALDatasetUniquePtr data = openMap(file);
    ASSERT_TRUE(data);
    const auto parcel = OGRFeatureUniquePtr(data->GetLayerByName("parcels")->GetNextFeature());
    ASSERT_TRUE(parcel);
    const OGRGeometry* shape = parcel->GetGeometryRef();
    ASSERT_EQ(wkbFlatten(shape->getGeometryType()), wkbCurvePolygon);
    const OGRCurve* ring = shape->toCurvePolygon()->getExteriorRingCurve();
    ASSERT_EQ(wkbFlatten(ring->getGeometryType()), wkbCompoundCurve);
    int circular = 0;
    for (const OGRCurve* part : *ring->toCompoundCurve())
        if (wkbFlatten(part->getGeometryType()) == wkbCircularString) ++circular;
    EXPECT_EQ(circular, 1);

    OGRLayer* courses = data->GetLayerByName("courses");
    const auto first = OGRFeatureUniquePtr(courses->GetNextFeature());
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->GetFieldAsString("kind"), "arc");
    EXPECT_STREQ(first->GetFieldAsString("call"), "N4500E100.000C");
    EXPECT_EQ(first->GetFieldAsInteger("line"), 5);
    EXPECT_NEAR(first->GetFieldAsDouble("radius_ft"), 100, 1e-3);
    EXPECT_NEAR(first->GetFieldAsDouble("central"), 60, 1e-3);
    EXPECT_NEAR(first->GetFieldAsDouble("arc_ft"), 100 * kPi / 3, 1e-2);
    const OGRGeometry* arc = first->GetGeometryRef();
    ASSERT_EQ(wkbFlatten(arc->getGeometryType()), wkbCircularString);
    const OGRSimpleCurve* points = arc->toSimpleCurve();
    ASSERT_EQ(points->getNumPoints(), 3);
    // Its middle point on the circle, halfway round: the arc's rise over its chord.
    const double rise = recovered.radius * (1 - std::cos(recovered.centralAngle / 2));
    const double midEast = points->getX(1), midNorth = points->getY(1);
    EXPECT_NEAR((midNorth - midEast) / std::sqrt(2.0), rise, 1e-9);
    const auto second = OGRFeatureUniquePtr(courses->GetNextFeature());
    ASSERT_TRUE(second);
    EXPECT_STREQ(second->GetFieldAsString("kind"), "straight");
    EXPECT_TRUE(second->IsFieldNull(second->GetFieldIndex("radius_ft")));
}

// Twice the area of a ring in its own coordinates, counter-clockwise positive.
double shoelace(const OGRGeometry& geometry) {
    std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry(0.0001));
    const OGRLinearRing* ring = linear->toPolygon()->getExteriorRing();
    double sum = 0;
    for (int i = 0; i + 1 < ring->getNumPoints(); ++i)
        sum += ring->getX(i) * ring->getY(i + 1) - ring->getX(i + 1) * ring->getY(i);
    return sum;
}

TEST(GisLayers, OuterRingsRunCounterClockwiseInLongitudeAndLatitude) {
    ScratchDirectory dir;
    // The square clockwise, and counter-clockwise.
    const std::vector<PlatFigure> figures{
        square(), figureOf({"N9000E100", "N0000E100", "N9000W100", "S0000E100"}, "CCW.PLT"),
        arcTriangle()};
    for (const FormatCase& c : {kFormats[0], kFormats[2]}) {
        const fs::path file = dir.path / (std::string("rings") + c.ending);
        writeMap(file, onEarth(c.format), figures, {GisLayer::Parcels}, earthPlacement());
        const GDALDatasetUniquePtr data = openMap(file);
        ASSERT_TRUE(data);
        for (const auto& feature : *data->GetLayer(0))
            EXPECT_GT(shoelace(*feature->GetGeometryRef()), 0)
                << file << " " << feature->GetFieldAsString("file");
    }
}

// The second corner of a plat of one course, N 90 E 100 feet, as the corners layer gives it.
OGRPoint endOfCourse(const fs::path& file, const GisMap& map, const PlatPlacement& placement) {
    const PlatFigure f = figureOf({"N9000E100"}, "EAST.PLT");
    writeMap(file, map, {f}, {GisLayer::Corners}, placement);
    const GDALDatasetUniquePtr data = openMap(file);
    // A FlatGeobuf file keeps its features in the order of its spatial index.
    for (const auto& feature : *data->GetLayer(0))
        if (feature->GetFieldAsInteger("number") == 2) return *feature->GetGeometryRef()->toPoint();
    ADD_FAILURE() << file << " has no corner 2";
    return OGRPoint();
}

TEST(GisLayers, RotationTurnsThePlatsNorthClockwise) {
    ScratchDirectory dir;
    // The plat's north lies 90 degrees clockwise of the map's: its east is the map's south.
    const OGRPoint earth =
        endOfCourse(dir.path / "earth.geojson", onEarth(GisFormat::GeoJson), earthPlacement(90));
    EXPECT_NEAR(earth.getX(), kLongitude, 1e-9);
    EXPECT_LT(earth.getY(), kLatitude - 0.0002);

    GisMap grid;
    grid.format = GisFormat::GeoPackage;
    grid.surface = MapSurface::Grid;
    grid.grid = gridSystem(32618);
    PlatPlacement onGrid;
    onGrid.surface = MapSurface::Grid;
    onGrid.easting = 583000;
    onGrid.northing = 4507000;
    onGrid.map.rotateDegrees = 90;
    const OGRPoint utm = endOfCourse(dir.path / "grid.gpkg", grid, onGrid);
    EXPECT_NEAR(utm.getX(), 583000, 1e-9);
    EXPECT_NEAR(utm.getY(), 4507000 - 30.48, 1e-9);

    GisMap local;
    local.format = GisFormat::FlatGeobuf;
    PlatPlacement turned;
    turned.map.rotateDegrees = 90;
    const OGRPoint feet = endOfCourse(dir.path / "local.fgb", local, turned);
    EXPECT_NEAR(feet.getX(), 0, 1e-9);
    EXPECT_NEAR(feet.getY(), -100, 1e-9);
}

// Metres along the ellipsoid between two longitude-latitude points.
double geodesicMetres(const OGRPoint& a, const OGRPoint& b) {
    geod_geodesic earth;
    geod_init(&earth, 6378137, 1 / 298.257223563);
    double metres = 0;
    geod_inverse(&earth, a.getY(), a.getX(), b.getY(), b.getX(), &metres, nullptr, nullptr);
    return metres;
}

TEST(GisLayers, ASquareOf100FeetMeasures100FeetOnTheGround) {
    ScratchDirectory dir;
    struct Case {
        SurveyFoot foot;
        double metres;
    };
    for (const Case c : {Case{SurveyFoot::International, 30.48},
                         Case{SurveyFoot::UsSurvey, 100 * 1200.0 / 3937}}) {
        const fs::path file = dir.path / "corners.geojson";
        writeMap(file, onEarth(GisFormat::GeoJson, c.foot), {square()}, {GisLayer::Corners},
                 earthPlacement(0, c.foot));
        const GDALDatasetUniquePtr data = openMap(file);
        std::vector<OGRPoint> corners;
        for (const auto& feature : *data->GetLayer(0))
            corners.push_back(*feature->GetGeometryRef()->toPoint());
        ASSERT_EQ(corners.size(), 4u);
        EXPECT_NEAR(corners[0].getX(), kLongitude, 1e-12);
        EXPECT_NEAR(corners[0].getY(), kLatitude, 1e-12);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(geodesicMetres(corners[i], corners[(i + 1) % 4]), c.metres, 0.001) << i;
        EXPECT_NEAR(geodesicMetres(corners[0], corners[2]), c.metres * std::sqrt(2), 0.001);
    }
}

TEST(GisLayers, AFlatGeobufFileLeavesOutAParcelOfNoArea) {
    ScratchDirectory dir;
    GisMap local;
    local.format = GisFormat::FlatGeobuf;
    const PlatFigure line = figureOf({"N4500E100"}, "LINE.PLT");
    GisWriter writer = openGisWriter(dir.path / "p.fgb", local);
    startGisLayer(writer, GisLayer::Parcels);
    EXPECT_TRUE(writeMapPlat(writer, {"LINE.PLT", &line, {}, ""}).parcelLeftOut);
    const PlatFigure lot = square();
    EXPECT_FALSE(writeMapPlat(writer, {"SQUARE.PLT", &lot, {}, ""}).parcelLeftOut);
    closeGisWriter(writer);
    // Other formats keep it, without a shape.
    writeMap(dir.path / "p.gpkg",
             [] {
                 GisMap m;
                 m.format = GisFormat::GeoPackage;
                 return m;
             }(),
             {line}, {GisLayer::Parcels}, {});
    const GDALDatasetUniquePtr data = openMap(dir.path / "p.gpkg");
    const auto feature = OGRFeatureUniquePtr(data->GetLayer(0)->GetNextFeature());
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->GetGeometryRef(), nullptr);
}

TEST(GisLayers, AValueAShapefileCannotHoldFailsTheFile) {
    ScratchDirectory dir;
    GisMap local;
    local.format = GisFormat::Shapefile;
    const PlatFigure f = square();
    const std::string longName(300, 'x');
    GisWriter writer = openGisWriter(dir.path / "p.shp", local);
    startGisLayer(writer, GisLayer::Parcels);
    try {
        writeMapPlat(writer, {longName, &f, {}, ""});
        ADD_FAILURE() << "a file name of 300 characters was cut to 254 without a word";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
    }
}

TEST(GisLayers, GridSystemsAreProjectedAndKnown) {
    const GridSystem longIsland = gridSystem(2263);
    EXPECT_EQ(longIsland.foot, SurveyFoot::UsSurvey);
    EXPECT_NE(longIsland.name.find("Long Island"), std::string::npos);
    const GridSystem utm = gridSystem(32618);
    EXPECT_FALSE(utm.foot);
    EXPECT_EQ(utm.metresPerUnit, 1);
    for (const int code : {4326, 999999}) {
        try {
            gridSystem(code);
            ADD_FAILURE() << code;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("EPSG:" + std::to_string(code)),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace veldorin
