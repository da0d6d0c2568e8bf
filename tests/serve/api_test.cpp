// The page's API over HTTP, against a server listening on a free port of the loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "cli/batch_plat.h"
#include "cli/batch_result.h"
#include "core/plat_file.h"
#include "serve/api_answer.h"
#include "serve/web_server.h"
#include "support/disk_files.h"
#include "support/shell_run.h"
#include "version.h"

namespace veldorin {
namespace {

using nlohmann::json;

const std::string kDeeds = VELDORIN_DEEDS "/";
// A square lot a foot short on its last side, and a triangle with an arc.
const std::string kLot =
    R"({"courses": ["N0000E100", "N9000E100", "S0000E100", "N9000W99"], "arc_area": 0})";
const std::string kArcLot =
    R"({"angles": "minutes", "units": "feet", "courses": ["N0000E100", "N4500E70.711A", "N9000E100C", "S4500W141.42"], "arc_area": 905.86})";

class Api : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = std::make_unique<WebServer>();
        ASSERT_EQ(openWebServer(*server, {"127.0.0.1", 0}), std::nullopt);
        thread = std::thread([] { runWebServer(*server); });
        waitUntilListening(*server);
    }
    static void TearDownTestSuite() {
        stopWebServer(*server);
        thread.join();
        server.reset();
    }

    static httplib::Client client() {
        httplib::Client c("127.0.0.1", webServerPort(*server));
        c.set_read_timeout(60);
        return c;
    }
    static httplib::Result post(const std::string& path, const std::string& body,
                                const char* type = "application/json") {
        return client().Post(path.c_str(), body, type);
    }
    // The words of a refusal, after checking that it is one of that status.
    static std::string refused(const httplib::Result& r, int status) {
        EXPECT_TRUE(r) << httplib::to_string(r.error());
        if (!r) return "";
        EXPECT_EQ(r->status, status) << r->body;
        EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
        const json j = json::parse(r->body, nullptr, false);
        EXPECT_TRUE(j.is_object() && j.contains("error") && j["error"].is_string()) << r->body;
        return j.value("error", "");
    }

    static std::unique_ptr<WebServer> server;
    static std::thread thread;
};

std::unique_ptr<WebServer> Api::server;
std::thread Api::thread;

TEST_F(Api, EveryAnswerCarriesTheSecurityHeaders) {
    const httplib::Result answers[] = {
        client().Get("/"),
        client().Get("/page.js"),
        client().Get("/api/version"),
        client().Get("/nowhere"),
        post("/api/check", "{"),
        post("/api/check", std::string(kLargestRequestBody + 1, ' ')),
        client().Get("/api/check"),
    };
    for (const auto& r : answers) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->get_header_value("Content-Security-Policy"),
                  "default-src 'self'; img-src 'self' blob:");
        EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_NE(r->status, 500);
    }
}

TEST_F(Api, ThePageIsItsOwnFilesWithoutInlineScriptOrStyle) {
    const auto page = client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("<textarea id=\"deed\""), std::string::npos);
    EXPECT_NE(page->body.find("id=\"read\""), std::string::npos);
    EXPECT_NE(page->body.find("<script src=\"/page.js\" defer></script>"), std::string::npos);
    EXPECT_EQ(page->body.find("<style"), std::string::npos);
    EXPECT_EQ(page->body.find("style="), std::string::npos);
    EXPECT_FALSE(std::regex_search(page->body, std::regex(" on[a-z]+=")));  // no onclick=
    for (const char* file : {"/", "/page.css", "/page.js"}) {
        const auto r = client().Get(file);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << file;
        // Nothing is fetched from elsewhere.
        EXPECT_EQ(r->body.find("http"), std::string::npos) << file;
    }
    EXPECT_EQ(client().Get("/page.js")->get_header_value("Content-Type"),
              "text/javascript; charset=utf-8");
    // The script puts words in as text only.
    EXPECT_EQ(client().Get("/page.js")->body.find("innerHTML"), std::string::npos);
}

TEST_F(Api, Version) {
    const auto r = client().Get("/api/version");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(json::parse(r->body), (json{{"program", "veldorin"}, {"version", kVersion}}));
    EXPECT_NE(refused(post("/api/version", ""), 405), "");
}

TEST_F(Api, ImportIsTheReportOfImportJsonWithThePlat) {
    const std::string deed = "35-hall-822519-tract-ee-ocr-letters.txt";
    const auto text = test::readBytes(kDeeds + deed);
    ASSERT_TRUE(text);
    const auto r = post("/api/import?name=tract7", *text, "text/plain");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    json served = json::parse(r->body);

    test::ScratchDirectory dir;
    const auto cli = test::runShell(
        test::veldorinBinary() + " import --json --arc-points 8 " + kDeeds + deed + " -o TRACT7",
        dir.path);
    ASSERT_EQ(cli.status, 1) << cli.err;  // one call repaired
    json written = json::parse(cli.out);
    EXPECT_EQ(served["input"], nullptr);
    EXPECT_EQ(served["plat_file"], "TRACT7.PLT");
    // The plat as a batch line: the course texts and arc area of the files import writes.
    const json plat = served["plat"];
    Plat read;
    ASSERT_TRUE(readPlatFiles(read, dir.path / "TRACT7.PLT", dir.path / "TRACT7.ARC"));
    EXPECT_EQ(plat["angles"], "seconds");
    EXPECT_EQ(plat["units"], "feet");
    std::string lines;
    for (const auto& c : plat["courses"])
        lines += c.get<std::string>() + "\r\n";
    EXPECT_EQ(lines, platFileText(read.list));
    EXPECT_EQ(plat["arc_area"], 0);
    for (const char* key : {"input", "plat", "plat_file", "arc_file"}) {
        served.erase(key);
        written.erase(key);
    }
    EXPECT_EQ(served, written);
}

TEST_F(Api, ImportRefusals) {
    struct Case {
        std::string path;
        std::string body;
        std::string words;
    };
    const Case cases[] = {
        {"/api/import", "", "no call of a course or a curve in the description"},
        {"/api/import", "A fine tract of land, more or less.", "no call of a course"},
        {"/api/import?arc_points=0", "N 10 E 100 feet", "\"arc_points\" must be"},
        {"/api/import?arc_points=12x", "N 10 E 100 feet", "\"arc_points\" must be"},
        {"/api/import?strict=yes", "N 10 E 100 feet", "\"strict\" must be true or false"},
        {"/api/import?azimuths_from=east", "N 10 E 100 feet", "\"azimuths_from\" must be"},
        {"/api/import?vara_inches=nan", "N 10 E 100 feet", "\"vara_inches\" must be"},
        {"/api/import?name=../x", "N 10 E 100 feet", "\"name\" may hold"},
        {"/api/import?colour=red", "N 10 E 100 feet", "no query parameter \"colour\""},
        {"/api/import?strict=true&strict=false", "N 10 E 100 feet", "more than once"},
    };
    for (const Case& c : cases)
        EXPECT_NE(refused(post(c.path, c.body, "text/plain"), 400).find(c.words), std::string::npos)
            << c.path << " " << c.body;
    // A description without calls says what it could not read.
    const auto r =
        post("/api/import", "Beginning at a stone; thence N. 45° E. feet to a post.", "text/plain");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_FALSE(json::parse(r->body)["left_out"].empty());
}

// Bytes no deed means (a NUL, controls, bytes that are not UTF-8) are read past, and the answer
// is still JSON, the bytes replaced.
TEST_F(Api, ImportOfHostileBytes) {
    using namespace std::string_literals;
    const std::string text = "Beginning\0 at \x1b[31ma point \xff\xfe; thence N. 0\xb0 E. 100 "s +
                             "feet; thence East 100 feet; thence South 100 feet; thence West 100 " +
                             "feet to the point of beginning.\x07";
    const auto r = post("/api/import", text, "text/plain");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    const json j = json::parse(r->body, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r->body;
    EXPECT_EQ(j["plat"]["courses"].size(), 4u);
}

TEST_F(Api, CheckIsTheLineBatchWrites) {
    for (
        const std::string& line :
        {kLot, kArcLot,
         std::string(
             R"({"id": "x", "courses": ["N0000E100", "N9000E100", "S0000E100", "N9000W90"], "blunders": true, "min_precision": 5000})"),
         std::string(
             R"({"courses": ["N0000E100", "N9000E100", "S0000E100", "N9000W100.01"], "adjust": "least-squares"})")}) {
        const auto r = post("/api/check", line);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << r->body;
        EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(r->body, batchResultLine(line));
    }
    const json blunders = json::parse(
        post(
            "/api/check",
            R"({"courses": ["N0000E100", "N9000E100", "S0000E100", "N9000W10"], "blunders": true})")
            ->body);
    EXPECT_FALSE(blunders["blunders"].empty());
}

TEST_F(Api, CheckRefusals) {
    struct Case {
        std::string body;
        std::string words;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"courses\": [", "not JSON"},
        {"[1, 2]", "a plat is a JSON object"},
        {"{}", "\"courses\" must be an array of course texts"},
        {R"({"courses": "N0000E100"})", "\"courses\" must be an array"},
        {R"({"courses": ["N0000E100", 7]})", "\"courses\" must be an array"},
        {R"({"courses": ["N0000E100", "X"]})", "course:2: \"X\" does not start with N or S"},
        {R"({"courses": ["N0000E100"], "units": "rods"})", "\"units\" must be"},
        {R"({"courses": ["N0000E100"], "arc_area": "big"})", "\"arc_area\" must be a number"},
        {R"({"courses": ["N0000E100"], "blunders": 1})", "\"blunders\" must be true or false"},
        {R"({"courses": ["N0000E100"], "min_precision": -5})", "\"min_precision\" must be"},
        {R"({"courses": ["N0000E100"], "adjust": "rubber"})", "\"adjust\" must be"},
        {std::string(100, '[') + std::string(100, ']'), "nest more than 64 deep"},
    };
    for (const Case& c : cases)
        EXPECT_NE(refused(post("/api/check", c.body), 400).find(c.words), std::string::npos)
            << c.body;
    EXPECT_NE(refused(post("/api/check?fast=1", kLot), 400).find("no query parameter"),
              std::string::npos);
}

TEST_F(Api, AnOversizedBodyIsRefusedUnread) {
    for (const char* path : {"/api/import", "/api/check", "/api/plot?format=svg", "/api/plat"}) {
        const std::string words =
            refused(post(path, std::string(kLargestRequestBody + 1, 'N'), "text/plain"), 413);
        EXPECT_NE(words.find("larger than 1 MiB"), std::string::npos) << path;
    }
    // A body of just the bound is read.
    std::string padded = kLot;
    padded.insert(padded.size() - 1, std::string(kLargestRequestBody - padded.size(), ' '));
    EXPECT_EQ(post("/api/check", padded)->status, 200);
}

TEST_F(Api, PlotInEveryFormat) {
    struct Case {
        const char* format;
        const char* type;
        std::string starts;
    };
    const Case cases[] = {
        {"svg", "image/svg+xml", "<?xml"},
        {"pdf", "application/pdf", "%PDF-"},
        {"png", "image/png", "\x89PNG"},
        {"dxf", "image/vnd.dxf", "  0\r\nSECTION"},
    };
    for (const Case& c : cases) {
        const auto r = post(std::string("/api/plot?name=LOT7&format=") + c.format, kArcLot);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << c.format << r->body;
        EXPECT_EQ(r->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(r->body.rfind(c.starts, 0), 0u) << c.format;
        EXPECT_EQ(r->get_header_value("Content-Disposition"),
                  std::string("attachment; filename=\"LOT7.") + c.format + "\"");
    }

    std::string placed = kArcLot;
    placed.insert(placed.size() - 1, R"(, "origin": "40.7128,-74.0060", "rotate": 1.5)");
    const auto map = post("/api/plot?format=geojson", placed);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->status, 200) << map->body;
    EXPECT_EQ(map->get_header_value("Content-Type"), "application/geo+json");
    EXPECT_EQ(json::parse(map->body)["type"], "FeatureCollection");

    // A GeoPackage needs no placement: local feet.
    const auto gpkg = post("/api/plot?format=gpkg", kArcLot);
    ASSERT_TRUE(gpkg);
    EXPECT_EQ(gpkg->status, 200) << gpkg->body;
    EXPECT_EQ(gpkg->get_header_value("Content-Type"), "application/geopackage+sqlite3");
    EXPECT_EQ(gpkg->body.rfind(std::string("SQLite format 3\0", 16), 0), 0u);
}

// The maps are the files plot writes for the same plat, byte for byte where the format keeps no
// time of writing, and hold the same layers where it does.
TEST_F(Api, MapsAreTheOnesPlotWrites) {
    std::string placed = kArcLot;
    placed.insert(placed.size() - 1, R"(, "origin": "40.7128,-74.0060", "rotate": 1.5)");
    test::ScratchDirectory dir;
    Plat plat;
    BatchRequest request;
    ASSERT_EQ(readBatchPlat(kArcLot, plat, request), std::nullopt);
    test::writeBytes(dir.path / "PLAT.PLT", platFileText(plat.list));
    test::writeBytes(dir.path / "PLAT.ARC", arcFileText(plat.arcAreaTotal));
    for (const char* format : {"kml", "geojson"}) {
        const auto cli = test::runShell(test::veldorinBinary() +
                                            " plot PLAT.PLT --origin 40.7128,-74.0060 --rotate "
                                            "1.5 -o map." +
                                            format,
                                        dir.path);
        ASSERT_EQ(cli.status, 0) << cli.err;
        const auto r = post(std::string("/api/plot?format=") + format, placed);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << r->body;
        EXPECT_EQ(r->body, test::readBytes(dir.path / (std::string("map.") + format)).value_or(""))
            << format;
    }
    const auto cli = test::runShell(
        test::veldorinBinary() + " plot PLAT.PLT -o map.gpkg && ogrinfo -ro -q map.gpkg", dir.path);
    ASSERT_EQ(cli.status, 0) << cli.err;
    const auto r = post("/api/plot?format=gpkg", kArcLot);
    ASSERT_TRUE(r);
    test::writeBytes(dir.path / "api.gpkg", r->body);
    const auto api = test::runShell("ogrinfo -ro -q api.gpkg", dir.path);
    EXPECT_EQ(api.status, 0) << api.err;
    EXPECT_EQ(api.out, cli.out);
}

TEST_F(Api, PlotRefusals) {
    struct Case {
        std::string path;
        std::string body;
        std::string words;
    };
    const Case cases[] = {
        {"/api/plot", kLot, "\"format\" must be"},
        {"/api/plot?format=bmp", kLot, "\"format\" must be"},
        {"/api/plot?format=SVG", kLot, "\"format\" must be"},
        {"/api/plot?format=svg", "{\"courses\": 5}", "\"courses\" must be"},
        {"/api/plot?format=svg", "not json", "not JSON"},
        {"/api/plot?format=svg&scale=2", kLot, "no query parameter \"scale\""},
        {"/api/plot?format=geojson", kLot, "needs \"origin\""},
        {"/api/plot?format=geojson", R"({"courses": ["N0000E100"], "origin": "91,0"})",
         "\"origin\" 91,0: not a latitude"},
        {"/api/plot?format=geojson", R"({"courses": ["N0000E100"], "origin": [40, -74]})",
         "\"origin\" must be"},
        {"/api/plot?format=geojson",
         R"({"courses": ["N0000E100"], "origin": "40,-74", "foot": "roman"})", "\"foot\" must be"},
        {"/api/plot?format=kml&name=LOT7", kLot, "LOT7.kml: a KML map needs \"origin\""},
        {"/api/plot?format=gpkg", R"({"courses": ["N0000E100"], "crs": "EPSG:banana"})",
         "\"crs\" EPSG:banana: not EPSG:N"},
        {"/api/plot?format=gpkg", R"({"courses": ["N0000E100"], "crs": "EPSG:2263"})",
         "where on the grid?"},
        {"/api/plot?format=gpkg", R"({"courses": ["N0000E100"], "layer": "roads"})",
         "not parcels, courses or corners"},
        {"/api/plot?format=kml", R"({"courses": ["N0000E100"], "origin": "40,-74", "rotate": "x"})",
         "\"rotate\" must be"},
        // Past the far side of the earth the map no longer tells points apart.
        {"/api/plot?format=geojson", R"({"courses": ["N0000E99999999"], "origin": "40,-74"})",
         "off the map"},
    };
    for (const Case& c : cases)
        EXPECT_NE(refused(post(c.path, c.body), 400).find(c.words), std::string::npos)
            << c.path << " " << c.body;
}

// The entries of a zip archive, by name.
std::map<std::string, std::string> entriesOf(const std::string& archive) {
    std::map<std::string, std::string> entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    EXPECT_NE(z, nullptr) << zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!z) {
        if (source) zip_source_free(source);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string bytes(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(f, bytes.data(), bytes.size()), static_cast<zip_int64_t>(st.size));
        zip_fclose(f);
        entries[st.name] = bytes;
    }
    zip_close(z);
    return entries;
}

TEST_F(Api, PlatFilesAsF6WritesThem) {
    const auto r = post("/api/plat?name=lot7", kArcLot);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/zip");
    EXPECT_EQ(r->get_header_value("Content-Disposition"), "attachment; filename=\"LOT7.zip\"");
    const auto entries = entriesOf(r->body);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("LOT7.PLT"),
              "N0000E100\r\nN4500E70.711A\r\nN9000E100C\r\nS4500W141.42\r\n");
    EXPECT_EQ(entries.at("LOT7.ARC"), "905.86000000\r\n");
    // No arc file for a plat without arcs, as F6 writes none; PLAT when no name is given.
    const auto plain = entriesOf(post("/api/plat", kLot)->body);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain.at("PLAT.PLT"), "N0000E100\r\nN9000E100\r\nS0000E100\r\nN9000W99\r\n");

    for (const char* name :
         {"a.b", "C:LOT", "DIR\\LOT", "%2E%2E%2Fx", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"})
        EXPECT_NE(refused(post(std::string("/api/plat?name=") + name, kLot), 400).find("\"name\""),
                  std::string::npos)
            << name;
    EXPECT_NE(refused(post("/api/plat", "{\"courses\": [\"E4530N100\"]}"), 400), "");
}

TEST_F(Api, WrongMethodsAndPlaces) {
    for (const char* path : {"/api/import", "/api/check", "/api/plot", "/api/plat"}) {
        const auto r = client().Get(path);
        EXPECT_NE(refused(r, 405).find("POST"), std::string::npos) << path;
        EXPECT_EQ(r->get_header_value("Allow"), "POST");
    }
    EXPECT_NE(refused(client().Get("/etc/passwd"), 404).find("/etc/passwd"), std::string::npos);
    EXPECT_EQ(refused(client().Get("/../CMakeLists.txt"), 404).empty(), false);
}

// A page elsewhere whose name was made to point at this machine is not answered.
TEST_F(Api, OnlyTheLoopbackNamesAreAnswered) {
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const auto r = client().Get(
            "/api/version", {{"Host", host + (":" + std::to_string(webServerPort(*server)))}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << host;
    }
    EXPECT_NE(refused(client().Get("/api/version", {{"Host", "attacker.example:80"}}), 403), "");
    EXPECT_NE(refused(client().Get("/", {{"Host", "127.0.0.1.attacker.example"}}), 403), "");
}

TEST_F(Api, RequestsAnsweredTogether) {
    std::vector<std::thread> threads;
    std::vector<int> statuses(8, 0);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([i, &statuses] {
            const char* paths[] = {"/api/check", "/api/plot?format=png", "/api/plot?format=gpkg"};
            const auto r = post(paths[i % 3], kArcLot);
            statuses[static_cast<std::size_t>(i)] = r ? r->status : -1;
        });
    for (auto& t : threads)
        t.join();
    for (int s : statuses)
        EXPECT_EQ(s, 200);
}

TEST(Loopback, Addresses) {
    struct Case {
        const char* address;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},    {"127.1.2.3", true},  {"localhost", true},
        {"::1", true},          {"0.0.0.0", false},   {"::", false},
        {"10.0.0.1", false},    {"128.0.0.1", false}, {"::ffff:127.0.0.1", false},
        {"example.org", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isLoopback(c.address), c.loopback) << c.address;
}

}  // namespace
}  // namespace veldorin
