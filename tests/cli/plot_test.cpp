#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_plats.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::runShell;
using test::ScratchDirectory;

const std::string kVeldorin = test::veldorinBinary();

TEST(Plot, EveryKindOfDrawing) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kArcTriangle);
    struct Case {
        std::string output;
        std::string begins;
    };
    const Case cases[] = {{"arc.svg", "<?xml"},
                          {"arc.pdf", "%PDF-"},
                          {"ARC.PNG", "\x89PNG"},
                          {"arc.dxf", "  0\r\nSECTION"},
                          {"arc.geojson", "{"}};
    for (const Case& c : cases) {
        const std::string origin = c.output.ends_with(".geojson") ? " --origin 40,-75" : "";
        const auto r = runShell(kVeldorin + " plot " + file + " -o " + c.output + origin, dir.path);
        EXPECT_EQ(r.status, 0) << c.output << ": " << r.err;
        EXPECT_EQ(r.err, "");
        const auto bytes = test::readBytes(dir.path / c.output);
        ASSERT_TRUE(bytes) << c.output;
        EXPECT_TRUE(bytes->starts_with(c.begins)) << c.output;
    }
    // Nothing else left in the directory: no temporary files.
    EXPECT_EQ(test::namesIn(dir.path).size(), 2u + 5u);
}

TEST(Plot, GeojsonFootAndRotation) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kSquare);
    auto corner = [&](const std::string& options) {
        const auto r = runShell(
            kVeldorin + " plot " + file + " -o sq.geojson --layer corners --origin 0,0 " + options,
            dir.path);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto json = nlohmann::json::parse(*test::readBytes(dir.path / "sq.geojson"));
        // The end of the first course, due north 100 feet.
        const auto& feature = json["features"][1];
        EXPECT_EQ(feature["properties"]["number"], 2);
        return feature["geometry"]["coordinates"];
    };
    const auto international = corner("");
    const auto us = corner("--foot us");
    const auto turned = corner("--rotate 90 --foot international");
    EXPECT_NEAR(international[0].get<double>(), 0, 1e-12);
    EXPECT_GT(us[1].get<double>(), international[1].get<double>());
    // Two parts in a million longer.
    EXPECT_NEAR(us[1].get<double>() / international[1].get<double>(), 1.000002, 1e-7);
    EXPECT_NEAR(turned[1].get<double>(), 0, 1e-12);
    EXPECT_GT(turned[0].get<double>(), 0);
}

// The map needs nothing looked up: PROJ's database of coordinate systems stays closed.
TEST(Plot, GeojsonOpensNoCoordinateDatabase) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kSquare);
    // The leak checker of a sanitized build cannot run under a tracer.
    const auto r = runShell(
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -e "
        "trace=open,openat -o trace.txt " +
            kVeldorin + " plot " + file + " -o sq.geojson --origin 40.7128,-74.0060",
        dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto trace = test::readBytes(dir.path / "trace.txt");
    ASSERT_TRUE(trace);
    // The trace saw the plat being read, so it would have seen the database opened.
    EXPECT_NE(trace->find(file), std::string::npos) << *trace;
    EXPECT_EQ(trace->find("proj.db"), std::string::npos) << *trace;
}

TEST(Plot, Refusals) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kSquare);
    test::writeBytes(dir.path / "BAD.PLT", "N0000E100\r\nhello\r\n");
    // A billion feet north: round the earth a dozen times.
    test::writeBytes(dir.path / "FAR.PLT", "N0000E1000000000\r\nS0000E1000000000\r\n");
    std::filesystem::create_directory(dir.path / "locked");
    chmod((dir.path / "locked").c_str(), 0500);
    struct Case {
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {file + " -o sq.txt",
         "veldorin: sq.txt: the output must end in .svg, .pdf, .png or .dxf for a drawing, or "
         "in .gpkg, .kml, .geojson, .fgb or .shp for a map\n"},
        {file + " -o sq.geojson",
         "veldorin: sq.geojson: a GeoJSON map needs --origin LAT,LON, the point of beginning on "
         "the map, or --crs EPSG:N with --at EASTING,NORTHING\n"},
        {file + " -o sq.kml",
         "veldorin: sq.kml: a KML map needs --origin LAT,LON, the point of beginning on the "
         "map, or --crs EPSG:N with --at EASTING,NORTHING\n"},
        {file + " " + file + " -o sq.svg",
         "veldorin: sq.svg: a drawing is of one plat file; a map (.gpkg, .kml, .geojson, .fgb, "
         ".shp) takes many\n"},
        {file + " -o sq.gpkg --at 1,2",
         "veldorin: --at 1,2: eastings and northings of which system? Give --crs EPSG:N\n"},
        {file + " -o sq.gpkg --crs EPSG:2263 --at 1e400,2",
         "veldorin: --at 1e400,2: not an easting and a northing, such as 988120.5,201334.25\n"},
        {file + " -o sq.gpkg --crs EPSG:2263",
         "veldorin: --crs EPSG:2263: where on the grid? Give --at EASTING,NORTHING (or --origin "
         "LAT,LON, or --places)\n"},
        {file + " -o sq.gpkg --crs 2263 --at 1,2",
         "veldorin: --crs 2263: not EPSG:N, such as EPSG:2263 or EPSG:32618\n"},
        {file + " -o sq.gpkg --crs EPSG:4326 --at 1,2",
         "veldorin: --crs EPSG:4326: EPSG:4326 (WGS 84) is not a projected system of eastings "
         "and northings\n"},
        {file + " -o sq.gpkg --crs EPSG:999999 --at 1,2",
         "veldorin: --crs EPSG:999999: EPSG:999999 is not a coordinate system PROJ knows\n"},
        {file + " -o sq.gpkg --crs EPSG:2263 --at 1,2 --origin 40,-74",
         "veldorin: --origin and --at both place the point of beginning: give one\n"},
        {"nowhere -o sq.gpkg",
         "veldorin: nowhere: cannot be read: No such file or directory\n"
         "veldorin: sq.gpkg: not written: no plat could be mapped\n"},
        {"locked -o sq.gpkg",
         "veldorin: locked: no plat file (.PLT) in it\n"
         "veldorin: no plat file to map (files ending in .PLT)\n"},
        {file + " -o sq.geojson --origin 95,10",
         "veldorin: --origin 95,10: not a latitude from -90 to 90 and a longitude from -180 to "
         "180, in degrees, such as 40.7128,-74.0060\n"},
        {file + " -o sq.geojson --origin nan,inf",
         "veldorin: --origin nan,inf: not a latitude from -90 to 90 and a longitude from -180 to "
         "180, in degrees, such as 40.7128,-74.0060\n"},
        {file + " -o nowhere/sq.svg",
         "veldorin: nowhere/sq.svg: cannot be written: No such file or directory\n"},
        {"FAR.PLT -o far.geojson --origin 40,-75",
         "veldorin: FAR.PLT: a corner lies off the map: farther from the point of beginning "
         "than the poles are from each other\n"
         "veldorin: far.geojson: not written: no plat could be mapped\n"},
        {"BAD.PLT -o bad.svg", "veldorin: BAD.PLT:2: \"hello\" does not start with N or S\n"},
        {"NONE.PLT -o none.svg", "veldorin: NONE.PLT: cannot be read: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const auto r = runShell(kVeldorin + " plot " + c.arguments, dir.path);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
    // A directory that cannot be written to: a clear message and no file, partial or whole
    // (a privileged user writes anyway).
    if (!test::canCreateIn(dir.path / "locked")) {
        const auto r = runShell(kVeldorin + " plot " + file + " -o locked/sq.pdf", dir.path);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "veldorin: locked/sq.pdf: cannot be written: Permission denied\n");
        EXPECT_TRUE(test::namesIn(dir.path / "locked").empty());
    }
    EXPECT_EQ(test::namesIn(dir.path),
              (std::vector<std::string>{"BAD.PLT", "FAR.PLT", "SQUARE.PLT", "locked"}));
}

// A plat of 400 courses of a foot: the page shows most by number and has no room to list them
// all. The SVG and PNG are written and say so in the status; the PDF lists them all.
TEST(Plot, ADrawingThatCannotListEveryCallSaysSo) {
    ScratchDirectory dir;
    std::string plat;
    for (int i = 0; i < 400; ++i)
        plat += i % 2 ? "S4500E1\r\n" : "N4500E1\r\n";
    test::writeBytes(dir.path / "SAW.PLT", plat);
    for (const std::string output : {"saw.svg", "saw.png"}) {
        const auto r = runShell(kVeldorin + " plot SAW.PLT -o " + output, dir.path);
        EXPECT_EQ(r.status, 1) << output;
        EXPECT_TRUE(r.err.starts_with("veldorin: " + output +
                                      ": the table of calls shown by number has no room for "))
            << r.err;
        EXPECT_TRUE(r.err.ends_with(" of them; a PDF lists every call, on pages of their own\n"))
            << r.err;
        EXPECT_TRUE(test::readBytes(dir.path / output)) << output;
    }
    const auto r = runShell(kVeldorin + " plot SAW.PLT -o saw.pdf", dir.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST(Plot, AFullDiskLeavesTheOldFileAndNoPart) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kArcTriangle);
    test::writeBytes(dir.path / "arc.pdf", "old");
    // A file may grow to 1000 bytes only: the drawing cannot be written in full.
    const auto r =
        runShell("ulimit -f 1 && " + kVeldorin + " plot " + file + " -o arc.pdf", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "veldorin: arc.pdf: cannot be written: File too large\n");
    EXPECT_EQ(test::readBytes(dir.path / "arc.pdf"), "old");
    EXPECT_EQ(test::namesIn(dir.path), (std::vector<std::string>{"ARC.ARC", "ARC.PLT", "arc.pdf"}));
}

}  // namespace
}  // namespace veldorin
