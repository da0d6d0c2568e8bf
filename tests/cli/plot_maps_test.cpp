// plot into the layers GIS software opens, from a real shell, read back by GDAL's own programs.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_plats.h"
#include "support/map_layers.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::runShell;
using test::ScratchDirectory;

// Put in front of the arguments to make a shell command. The commands run in scratch directories,
// so the path must hold from any working directory.
const std::string kVeldorin = test::veldorinBinary();

// Every feature of a GeoJSON file: its properties and its geometry.
nlohmann::json featuresOf(const fs::path& file) {
    const auto bytes = test::readBytes(file);
    // A file that cannot be read gives an empty array, so the caller's check of the number of
    // features fails with a message instead of an exception from the parser.
    if (!bytes) return nlohmann::json::array();
    return nlohmann::json::parse(*bytes)["features"];
}

// "Feature Count: N" of each layer that ogrinfo lists, by name.
std::map<std::string, int> featureCounts(const std::string& listing) {
    // ogrinfo prints a layer's name before its count, so the last name seen owns the next count.
    // The offsets 12 and 15 are the lengths of the two labels: "Layer name: parcels" and then
    // "Feature Count: 3" give parcels 3. A listing without such lines gives an empty map, where []
    // reads 0 and at() throws.
    std::map<std::string, int> counts;
    std::istringstream in(listing);
    std::string line, layer;
    while (std::getline(in, line)) {
        if (line.starts_with("Layer name: ")) layer = line.substr(12);
        if (line.starts_with("Feature Count: ")) counts[layer] = std::stoi(line.substr(15));
    }
    return counts;
}

TEST(PlotMaps, ManyPlatsAndDirectoriesIntoOneGeoPackage) {
    ScratchDirectory dir;
    fs::create_directories(dir.path / "lots" / "block2");
    test::writePlatFiles(dir.path / "lots", test::kSquare);
    test::writePlatFiles(dir.path / "lots", test::kArcTriangle);
    test::writePlatFiles(dir.path / "lots" / "block2", test::kOpenSquare);
    test::writeBytes(dir.path / "lots" / "notes.txt", "not a plat");
    test::writeBytes(dir.path / "lots" / "BAD.PLT", "N0000E100\r\nhello\r\n");
    test::writePlatFiles(dir.path, test::kSecondsChains);

    // The directory's plats in the order of their names, then the file named.
    auto r = runShell(kVeldorin + " plot lots SECONDS.PLT -o lots.gpkg", dir.path);
    // One bad plat among several makes the status 2 and is named with its line, here the second,
    // but the other three plats still reach the map, as the count below shows.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "veldorin: lots/BAD.PLT:2: \"hello\" does not start with N or S\n");
    auto listing = runShell("ogrinfo -ro -al lots.gpkg parcels", dir.path);
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(featureCounts(listing.out)["parcels"], 3) << listing.out;
    const auto arc = listing.out.find("file (String) = lots/ARC.PLT");
    const auto square = listing.out.find("file (String) = lots/SQUARE.PLT");
    const auto seconds = listing.out.find("file (String) = SECONDS.PLT");
    // find gives npos, the largest value, for a text that is absent. A missing ARC or SQUARE
    // therefore fails one of these two comparisons, while a missing SECONDS would pass them and
    // needs the check of its own that follows.
    EXPECT_LT(arc, square);
    EXPECT_LT(square, seconds);
    EXPECT_NE(seconds, std::string::npos) << listing.out;

    // And below it.
    r = runShell(kVeldorin + " plot -r lots -o lots.gpkg", dir.path);
    // The output has the same name as in the run before. SECONDS.PLT is not asked for this time
    // and the open square from block2 is, so three parcels, not six or four, show that the old map
    // was replaced and not added to.
    EXPECT_EQ(r.status, 2);
    listing = runShell("ogrinfo -ro -so -al lots.gpkg", dir.path);
    const auto counts = featureCounts(listing.out);
    EXPECT_EQ(counts.at("parcels"), 3) << listing.out;
    // A call a feature, an arc as one; a corner a feature, the end at the point of beginning
    // left out.
    EXPECT_EQ(counts.at("courses"), 3 + 4 + 4) << listing.out;
    // The arc triangle and the square end where they began, so they have as many corners as
    // courses, 3 and 4. The open square ends elsewhere: its 4 courses have 5 corners, the last
    // being its open end.
    EXPECT_EQ(counts.at("corners"), 3 + 5 + 4) << listing.out;
    EXPECT_NE(listing.out.find("DESCRIPTION=Every plat's point of beginning at 0,0 in local "
                               "feet, not on the earth, in international feet."),
              std::string::npos)
        << listing.out;
}

TEST(PlotMaps, OgrinfoReadsEveryFormatWithItsLayersAndFields) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writePlatFiles(dir.path, test::kArcTriangle);
    const std::vector<std::string>& parcels = test::kParcelFields;
    const std::vector<std::string>& courses = test::kCourseFields;
    const std::vector<std::string>& corners = test::kCornerFields;
    struct Case {
        std::string output;
        std::string options;
        std::string layer;  // the one layer of a format that holds one
        const std::vector<std::string>* fields;
    };
    // KML and GeoJSON hold longitudes and latitudes, so each of their cases gives an origin. The
    // other formats can hold plain local feet and are tried without one as well.
    const std::string origin = " --origin 40.7128,-74.0060";
    const Case cases[] = {
        {"all.gpkg", "", "", nullptr},
        {"all.kml", origin, "", nullptr},
        {"parcels.geojson", origin, "parcels", &parcels},
        {"courses.geojson", origin + " --layer courses", "courses", &courses},
        {"corners.fgb", " --layer corners", "corners", &corners},
        {"parcels.fgb", "", "parcels", &parcels},
        {"parcels.shp", "", "parcels", &parcels},
        {"courses.shp", origin + " --layer courses", "courses", &courses},
    };
    for (const Case& c : cases) {
        const auto r =
            runShell(kVeldorin + " plot ARC.PLT SQUARE.PLT -o " + c.output + c.options, dir.path);
        ASSERT_EQ(r.status, 0) << c.output << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.output;
        const auto info = runShell("ogrinfo -ro -so -al " + c.output, dir.path);
        ASSERT_EQ(info.status, 0) << c.output << ": " << info.err;
        std::vector<std::pair<std::string, const std::vector<std::string>*>> layers;
        // A case without fields of its own stands for a format that holds several layers, and all
        // three are then looked for in the one output.
        if (c.fields)
            layers.push_back({c.layer, c.fields});
        else
            layers = {{"parcels", &parcels}, {"courses", &courses}, {"corners", &corners}};
        const auto counts = featureCounts(info.out);
        for (const auto& [name, fields] : layers) {
            // A Shapefile's one layer takes the file's name, here the layer's.
            EXPECT_EQ(counts.count(name), 1u) << c.output << " lacks " << name << "\n" << info.out;
            // ogrinfo's summary gives each field a line that starts with its name and a colon. The
            // newline in front keeps a field from being found as the tail of a longer name.
            for (const std::string& field : *fields)
                EXPECT_NE(info.out.find("\n" + field + ": "), std::string::npos)
                    << c.output << " lacks " << field << "\n"
                    << info.out;
        }
    }
}

TEST(PlotMaps, Ogr2ogrTurnsTheGeoPackagesParcelsIntoAShapefile) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writePlatFiles(dir.path, test::kArcTriangle);
    ASSERT_EQ(runShell(kVeldorin + " plot ARC.PLT SQUARE.PLT -o lots.gpkg --crs EPSG:2263 --at "
                                   "988000,200000",
                       dir.path)
                  .status,
              0);
    const auto r = runShell("ogr2ogr -f 'ESRI Shapefile' parcels.shp lots.gpkg parcels", dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    // ogr2ogr warns when it has to shorten a field name to the ten characters a Shapefile's table
    // allows, so an empty error stream also shows that the parcels' names fit. A longer name added
    // to the parcels layer would fail here.
    EXPECT_EQ(r.err, "");
    const auto info = runShell("ogrinfo -ro -al parcels.shp", dir.path);
    EXPECT_EQ(featureCounts(info.out)["parcels"], 2) << info.out;
    EXPECT_NE(info.out.find("NAD83 / New York Long Island (ftUS)"), std::string::npos);
    // The arc came through as a polygon of its points.
    EXPECT_NE(info.out.find("POLYGON (("), std::string::npos);
}

// Longitude and latitude of grid coordinates, as PROJ's cs2cs gives them.
std::pair<double, double> cs2cs(const std::string& system, double easting, double northing) {
    ScratchDirectory dir;
    char input[128];
    // Six decimals round a metre coordinate by at most half a micrometre, about 5e-12 of a degree,
    // far inside the 1e-9 that the corners are compared with.
    std::snprintf(input, sizeof input, "%.6f %.6f\n", easting, northing);
    const auto r = runShell("cs2cs -f %.12f " + system + " EPSG:4326", dir.path, input);
    EXPECT_EQ(r.status, 0) << r.err;
    // cs2cs keeps to the axis order of each system, and EPSG:4326 has latitude first. The pair is
    // returned the other way round, as GeoJSON orders its coordinates. If nothing can be read from
    // the output, both stay 0 and the caller's comparison fails.
    double latitude = 0, longitude = 0;
    std::sscanf(r.out.c_str(), "%lf %lf", &latitude, &longitude);
    return {longitude, latitude};
}

TEST(PlotMaps, CornersOnAGridAgreeWithCs2cs) {
    ScratchDirectory dir;
    // Out 1,234.56 feet north-east, then 800 feet south-east.
    test::writeBytes(dir.path / "LOT.PLT", "N4530E1234.56\r\nS3015E800\r\n");
    // Bearings are written as degrees and minutes run together: 4530 is 45.5 degrees and 3015 is
    // 30.25. East is the sine and north the cosine, and the second course starts with S, so its
    // northing is taken away.
    const double dE1 = 1234.56 * std::sin(45.5 * M_PI / 180);
    const double dN1 = 1234.56 * std::cos(45.5 * M_PI / 180);
    const double dE2 = dE1 + 800 * std::sin(30.25 * M_PI / 180);
    const double dN2 = dN1 - 800 * std::cos(30.25 * M_PI / 180);
    struct Case {
        std::string system;
        double easting, northing;
        double unitsPerFoot;  // of the plat's feet
        std::string foot;
    };
    // The last two cases differ only in the foot, by about 0.0000006 metre each. Over the 880 feet
    // east of the first course that makes half a millimetre, some five hundred times the tolerance
    // on the easting field, so the wrong foot cannot pass.
    const Case cases[] = {
        // New York Long Island state plane, in US survey feet: the plat's feet are those.
        {"EPSG:2263", 988000, 200000, 1, ""},
        // UTM zone 18 north, in metres, the plat in international feet.
        {"EPSG:32618", 583000, 4507000, 0.3048, ""},
        {"EPSG:32618", 583000, 4507000, 1200.0 / 3937, " --foot us"},
    };
    for (const Case& c : cases) {
        const std::string at = " --crs " + c.system + " --at " + std::to_string(c.easting) + "," +
                               std::to_string(c.northing) + c.foot;
        auto r =
            runShell(kVeldorin + " plot LOT.PLT --layer corners -o corners.geojson" + at, dir.path);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto features = featuresOf(dir.path / "corners.geojson");
        // Two courses that do not return to the start have three corners: the point of beginning,
        // the turn and the open end.
        ASSERT_EQ(features.size(), 3u);
        const std::pair<double, double> feet[] = {{0, 0}, {dE1, dN1}, {dE2, dN2}};
        for (std::size_t i = 0; i < 3; ++i) {
            // The plat's feet are laid on the grid as they stand, changed to the grid's unit but
            // with no scale factor and no turn from true to grid north. A map that applied either
            // would miss these values.
            const double easting = c.easting + feet[i].first * c.unitsPerFoot;
            const double northing = c.northing + feet[i].second * c.unitsPerFoot;
            const auto [longitude, latitude] = cs2cs(c.system, easting, northing);
            const auto& at = features[i]["geometry"]["coordinates"];
            EXPECT_NEAR(at[0].get<double>(), longitude, 1e-9) << c.system << " corner " << i;
            EXPECT_NEAR(at[1].get<double>(), latitude, 1e-9) << c.system << " corner " << i;
            // The corners' fields give the grid coordinates themselves.
            EXPECT_NEAR(features[i]["properties"]["easting"].get<double>(), easting, 1e-6);
            EXPECT_NEAR(features[i]["properties"]["northing"].get<double>(), northing, 1e-6);
        }
    }
}

TEST(PlotMaps, PlacesPutEachPlatWhereTheTableSays) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writePlatFiles(dir.path, test::kOpenSquare);
    fs::create_directory(dir.path / "lots");
    test::writePlatFiles(dir.path / "lots", test::kArcTriangle);
    // Two in local feet (one rotated), one by its path below the directory given.
    test::writeBytes(dir.path / "local.csv",
                     "\xEF\xBB\xBF"
                     "File,Easting,Northing,Rotation\r\n"
                     "SQUARE.PLT,1000,2000,\r\n"
                     "\"OPEN.PLT\",3000,4000,90\r\n"
                     "ARC.PLT,5000,6000,\r\n");
    // The table just written starts with a byte order mark, has capitals in its column names, a
    // name in quotes, empty rotations and CRLF line ends, and the run must take all of it. ARC.PLT
    // is found by its path below lots, although its feature carries the name lots/ARC.PLT.
    auto r = runShell(kVeldorin +
                          " plot SQUARE.PLT OPEN.PLT lots -o local.geojson --layer corners "
                          "--places local.csv --crs EPSG:2263",
                      dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    auto features = featuresOf(dir.path / "local.geojson");
    // Features follow the order of the command line, so the indices below are fixed: the square
    // has 0 to 3, the open square 4 to 8 and the arc triangle 9 to 11.
    ASSERT_EQ(features.size(), 4u + 5u + 3u);
    EXPECT_NEAR(features[0]["properties"]["easting"].get<double>(), 1000, 1e-9);
    EXPECT_NEAR(features[0]["properties"]["northing"].get<double>(), 2000, 1e-9);
    // The open square's north turned to the east: its first corner after the point of
    // beginning 100 feet east of it.
    EXPECT_EQ(features[4]["properties"]["file"], "OPEN.PLT");
    // Rotation counts clockwise: 100 feet north turned by 90 degrees end at 3000 + 100 east and
    // 4000 + 0 north.
    EXPECT_NEAR(features[5]["properties"]["easting"].get<double>(), 3100, 1e-9);
    EXPECT_NEAR(features[5]["properties"]["northing"].get<double>(), 4000, 1e-9);
    EXPECT_EQ(features[9]["properties"]["file"], "lots/ARC.PLT");
    EXPECT_NEAR(features[9]["properties"]["easting"].get<double>(), 5000, 1e-9);

    // On the earth.
    test::writeBytes(dir.path / "earth.csv",
                     "file,latitude,longitude\nSQUARE.PLT,40.5,-74.25\nOPEN.PLT,-33.9,151.2\n");
    r = runShell(kVeldorin + " plot SQUARE.PLT OPEN.PLT -o earth.gpkg --places earth.csv",
                 dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    // Rows are counted with the heading as row 1, so OPEN.PLT, the second plat, is said to be
    // placed by row 3. The table gives latitude first, while the polygon's points are written
    // longitude first.
    const auto info = runShell("ogrinfo -ro -al earth.gpkg parcels", dir.path);
    EXPECT_NE(info.out.find("placed (String) = at latitude -33.9, longitude 151.2 (WGS 84) "
                            "(earth.csv, row 3)"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("DESCRIPTION=Each plat's point of beginning where earth.csv puts it"),
              std::string::npos);
    EXPECT_NE(info.out.find("POLYGON ((151.2 -33.9,"), std::string::npos) << info.out;

    // A plat the table does not name is left out, and said.
    r = runShell(kVeldorin +
                     " plot SQUARE.PLT OPEN.PLT -o two.gpkg --places earth.csv --layer "
                     "parcels lots",
                 dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "veldorin: lots/ARC.PLT: not in earth.csv: left out of the map\n");

    // A table that cannot be used is refused whole, before anything is written.
    struct Bad {
        std::string csv;
        std::string err;
    };
    // Each table breaks one rule, and a wrong value is reported with its row. The word nan is
    // tried because common number parsers accept it; as a rotation it would spoil each corner of
    // the plat. The doubled plat is reported at its second row, with the first one named.
    const Bad bad[] = {
        {"file,x,y\nSQUARE.PLT,1,2\n",
         "its first row names the columns: file, then easting and northing, or latitude and "
         "longitude, and rotation if wanted"},
        {"file,easting,northing\nSQUARE.PLT,1,north\n",
         "row 2: \"north\" is not a number for northing"},
        {"file,latitude,longitude\nSQUARE.PLT,95,10\n",
         "row 2: not a latitude from -90 to 90 and a longitude from -180 to 180"},
        {"file,easting,northing,rotation\nSQUARE.PLT,1,2,nan\n",
         "row 2: \"nan\" is not a number of degrees for rotation"},
        {"file,easting,northing\nSQUARE.PLT,1,2\nSQUARE.PLT,3,4\n",
         "row 3: SQUARE.PLT is placed twice, here and in row 2"},
        {"", "is empty: its first row names the columns"},
    };
    for (const Bad& b : bad) {
        test::writeBytes(dir.path / "bad.csv", b.csv);
        r = runShell(kVeldorin + " plot SQUARE.PLT -o bad.gpkg --places bad.csv", dir.path);
        EXPECT_EQ(r.status, 2) << b.csv;
        EXPECT_NE(r.err.find("veldorin: bad.csv: " + b.err), std::string::npos)
            << b.csv << ": " << r.err;
        // The table has to be read and checked before the output is opened. All the cases share
        // one output name, so a map left by one of them would also fail those after it.
        EXPECT_FALSE(fs::exists(dir.path / "bad.gpkg"));
    }
    r = runShell(kVeldorin + " plot SQUARE.PLT -o bad.gpkg --places local.csv --origin 40,-74",
                 dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("its eastings and northings are not latitudes and longitudes"),
              std::string::npos)
        << r.err;
    // This device never ends and reports no size, so the limit has to be kept while reading; a
    // check of the size beforehand would not stop it.
    r = runShell(kVeldorin + " plot SQUARE.PLT -o bad.gpkg --places /dev/zero", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "veldorin: /dev/zero: longer than 64 MiB, more than a table of places holds\n");
}

// Plats of four to twelve courses, each a staircase of 10-foot steps closed by two long sides.
int writeManyPlats(const fs::path& directory, int count) {
    fs::create_directories(directory);
    int calls = 0;
    for (int i = 0; i < count; ++i) {
        // Steps run from 1 to 5 and their width from 10 to 16 feet. For i = 3 there are 4 steps of
        // 10 north and 13 east, then 40 south and 52 west: 2 * 4 + 2 = 10 courses that close
        // exactly.
        const int steps = 1 + i % 5;
        std::string text;
        for (int k = 0; k < steps; ++k)
            text += "N0000E10\r\nN9000E" + std::to_string(10 + i % 7) + "\r\n";
        text += "S0000E" + std::to_string(10 * steps) + "\r\nN9000W" +
                std::to_string((10 + i % 7) * steps) + "\r\n";
        calls += 2 * steps + 2;
        char name[32];
        // The number is padded with zeros so that the order of the names is the order of the
        // numbers. The test that looks up a plat by its feature number relies on this.
        std::snprintf(name, sizeof name, "L%05d.PLT", i);
        test::writeBytes(directory / name, text);
    }
    return calls;
}

TEST(PlotMaps, ThousandsOfPlatsGoIntoOneGeoPackage) {
    ScratchDirectory dir;
    constexpr int kPlats = 3000;
    const int calls = writeManyPlats(dir.path / "county", kPlats);
    const auto r = runShell(kVeldorin + " plot county -o parcels.gpkg", dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto info = runShell("ogrinfo -ro -so -al parcels.gpkg", dir.path);
    const auto counts = featureCounts(info.out);
    EXPECT_EQ(counts.at("parcels"), kPlats);
    // The 3000 plats have 1 to 5 steps in equal shares, 600 of each, which makes 600 * (4 + 6 + 8
    // + 10 + 12) = 24000 courses. Each plat closes, so its end is not a corner of its own and the
    // corners come to the same number.
    EXPECT_EQ(counts.at("courses"), calls);
    EXPECT_EQ(counts.at("corners"), calls);
    // Feature numbers start at 1 and the plats' at 0, so the last feature, 3000, must be L02999.
    // This holds the order of the whole map to that of the names.
    const auto last = runShell(
        "ogrinfo -ro -q parcels.gpkg -sql \"SELECT file, courses FROM parcels WHERE fid = 3000\"",
        dir.path);
    EXPECT_NE(last.out.find("file (String) = county/L02999.PLT"), std::string::npos) << last.out;
}

TEST(PlotMaps, AMapGoesWhereItIsAskedAndNowhereElse) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    fs::create_directory(dir.path / "tmp");
    // Temporary files are sent to a directory of the test's own, so that whatever a run leaves
    // behind can be seen there.
    const std::string run = "TMPDIR=tmp " + kVeldorin + " plot SQUARE.PLT ";
    // Into a FIFO that a program reads: the bytes in place.
    ASSERT_EQ(mkfifo((dir.path / "pipe.gpkg").c_str(), 0600), 0);
    // The reader starts in the background because opening a FIFO waits for its other end. The
    // status of plot is kept in s before wait replaces it, and wait lets cat finish the copy
    // before ogrinfo opens it. A program that put a new file in the FIFO's place would leave the
    // copy without a map.
    auto r = runShell("cat pipe.gpkg > copy.gpkg & " + run + "-o pipe.gpkg; s=$?; wait; exit $s",
                      dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(featureCounts(runShell("ogrinfo -ro -so -al copy.gpkg", dir.path).out)["parcels"], 1);
    // Past the file size limit: the old file as it was, nothing left behind.
    test::writeBytes(dir.path / "old.gpkg", "old");
    // The limit is counted in blocks of 512 or 1024 bytes, depending on the shell, so the map is
    // cut off at 10 or 20 KiB. Going past it raises a signal that ends a process by default;
    // status 2 with a message means that the failed write was met as an error.
    r = runShell("ulimit -f 20 && " + run + "-o old.gpkg", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("veldorin: old.gpkg: "), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(dir.path / "old.gpkg"), "old");
    EXPECT_TRUE(test::namesIn(dir.path / "tmp").empty());
    // A Shapefile is files beside each other.
    fs::create_directory(dir.path / "lot.dbf");
    // A directory stands where one of the parts has to go. The run must refuse before writing the
    // others: the full listing further down has no lot.shp or lot.shx.
    r = runShell(run + "-o lot.shp", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "veldorin: lot.dbf: cannot be written: a Shapefile is files beside each "
              "other, and this is not a file\n");
    // The parts take the case of the extension given, which matters where file names are
    // case-sensitive: .SHP brings .SHX and .DBF, not .shx and .dbf.
    r = runShell(run + "-o LOT2.SHP", dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* part : {"LOT2.SHP", "LOT2.SHX", "LOT2.DBF", "LOT2.PRJ", "LOT2.CPG"})
        EXPECT_TRUE(fs::exists(dir.path / part)) << part;
    // The whole directory is compared, so any stray part, journal or temporary file fails the
    // test. A new output added above needs its name here, in byte order, capitals before small
    // letters.
    EXPECT_EQ(test::namesIn(dir.path),
              (std::vector<std::string>{"LOT2.CPG", "LOT2.DBF", "LOT2.PRJ", "LOT2.SHP", "LOT2.SHX",
                                        "SQUARE.PLT", "copy.gpkg", "lot.dbf", "old.gpkg",
                                        "pipe.gpkg", "tmp"}));
    EXPECT_TRUE(test::namesIn(dir.path / "tmp").empty());
}

TEST(PlotMaps, AParcelThatEnclosesNothingIsSaidWhenLeftOut) {
    ScratchDirectory dir;
    test::writePlatFiles(dir.path, test::kSquare);
    test::writeBytes(dir.path / "LINE.PLT", "N4500E100\r\n");
    auto r = runShell(kVeldorin + " plot SQUARE.PLT LINE.PLT -o p.fgb", dir.path);
    // Status 1 and not 2: the plat was read without fault, but its single course has no area to
    // draw. The square's parcel is still written.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "veldorin: LINE.PLT: encloses no area: its parcel is left out, as a FlatGeobuf "
              "file holds no feature without a shape\n");
    EXPECT_EQ(featureCounts(runShell("ogrinfo -ro -so -al p.fgb", dir.path).out)["parcels"], 1);
    // A GeoPackage keeps it, without a shape.
    r = runShell(kVeldorin + " plot SQUARE.PLT LINE.PLT -o p.gpkg", dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    // ogrinfo counts a feature without geometry like any other, so both plats are there.
    EXPECT_EQ(featureCounts(runShell("ogrinfo -ro -so -al p.gpkg", dir.path).out)["parcels"], 2);
}

TEST(PlotMaps, APathTooLongForAShapefileLeavesOutThatPlatOnly) {
    ScratchDirectory dir;
    // Two directories are used because common file systems allow at most 255 bytes in one name.
    // The path comes to 5 for "lots/", 130 + 1 + 130 for the directories and 11 for "/SQUARE.PLT",
    // 277 bytes in all.
    const std::string deep = std::string(130, 'd') + "/" + std::string(130, 'e');
    fs::create_directories(dir.path / "lots" / deep);
    test::writePlatFiles(dir.path / "lots", test::kSquare);
    test::writePlatFiles(dir.path / "lots" / deep, test::kSquare);
    auto r = runShell(kVeldorin + " plot -r lots -o p.shp", dir.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "veldorin: lots/" + deep +
                         "/SQUARE.PLT: its file is 277 bytes, longer than the 254 a Shapefile's "
                         "table holds: left out of the map\n");
    // The name is not cut to fit: the plat is left out and the other one stays. The layer is
    // called p after the file, not parcels.
    EXPECT_EQ(featureCounts(runShell("ogrinfo -ro -so -al p.shp", dir.path).out)["p"], 1);
    // A GeoPackage holds names of any length.
    r = runShell(kVeldorin + " plot -r lots -o p.gpkg", dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(featureCounts(runShell("ogrinfo -ro -so -al p.gpkg", dir.path).out)["parcels"], 2);
}
// The README's map of the Boulder City tract, made again: what it shows is what ogrinfo reads.
TEST(PlotMaps, TheReadmesGeoPackageIsWhatOgrinfoReads) {
    // The data directory is taken to be tests/core/data, so three steps up give the root of the
    // source. A slash at the end of the macro's path would use up one of the steps.
    const fs::path source = fs::path(VELDORIN_TEST_DATA).parent_path().parent_path().parent_path();
    const auto readme = test::readBytes(source / "README.md");
    ASSERT_TRUE(readme);
    // This line must stand in the README to the letter, prompt included, with the output straight
    // below it up to the closing fence. The same command is run at the end of the test, so the two
    // have to be changed together.
    const std::string shown = "$ ogrinfo -q parcels.gpkg courses -where \"kind = 'arc'\"\n";
    const auto start = readme->find(shown);
    ASSERT_NE(start, std::string::npos);
    const auto end = readme->find("```", start);
    const std::string expected = readme->substr(start + shown.size(), end - start - shown.size());

    ScratchDirectory dir;
    fs::copy_file(source / "tests/core/data/deeds/25-eo8821-boulder-city-curve-long-chord.txt",
                  dir.path / "boulder.txt");
    test::writeBytes(dir.path / "LOT1.PLT",
                     "N1230E210\r\nS8015E150.25\r\nS1045W195.6\r\nS8210W60\r\nN7759W99.79\r\n");
    // import is given a name without an extension and writes BOULDER.PLT, which the next command
    // plots. The README's listing depends on this deed and on the courses of LOT1.PLT, so neither
    // can change without it.
    ASSERT_EQ(runShell(kVeldorin + " import boulder.txt -o BOULDER", dir.path).status, 0);
    const auto r = runShell(kVeldorin +
                                " plot BOULDER.PLT LOT1.PLT -o parcels.gpkg --crs "
                                "EPSG:26911 --origin 35.978,-114.832",
                            dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto layers = runShell("ogrinfo parcels.gpkg", dir.path);
    EXPECT_NE(readme->find(layers.out), std::string::npos) << layers.out;
    // Trailing newlines are cut from this output and one is put back before the comparison. Output
    // of nothing but newlines becomes a single newline, as npos + 1 wraps to 0, and then fails
    // against the README's text.
    const auto arc = runShell("ogrinfo -q parcels.gpkg courses -where \"kind = 'arc'\"", dir.path);
    // ogrinfo ends with an empty line, the README's block without.
    EXPECT_EQ(arc.out.substr(0, arc.out.find_last_not_of('\n') + 1) + "\n", expected);
}

}  // namespace
}  // namespace veldorin
