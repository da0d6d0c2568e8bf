// The maps for GIS software and the server of the page come from modules the program loads when a
// command asks for them: every other command starts without GDAL, PROJ and OpenSSL, and works
// without the modules; a map or the server without its module is refused in words that say which
// file is missing and why.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "cli_plats.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

namespace fs = std::filesystem;
using test::runShell;
using test::ScratchDirectory;

const fs::path kVeldorin = test::veldorinBinary();
const char* const kModules[] = {"veldorin-gis.so", "veldorin-serve.so"};

// The program copied into `directory`, with what stands beside it there.
std::string copiedProgram(const fs::path& directory) {
    fs::create_directories(directory);
    fs::copy_file(kVeldorin, directory / "veldorin");
    return (directory / "veldorin").string();
}

// A shared library that is no module of the program: the mathematics library.
fs::path someOtherLibrary() {
    Dl_info info{};
    const auto cubeRoot = static_cast<double (*)(double)>(&::cbrt);
    if (!dladdr(reinterpret_cast<const void*>(cubeRoot), &info) || !info.dli_fname) return {};
    return info.dli_fname;
}

TEST(ProgramModules, StartsWithoutGdalProjOrOpenssl) {
    ScratchDirectory dir;
    // What the dynamic loader maps at the start, as ldd lists it.
    const auto r = runShell("LD_TRACE_LOADED_OBJECTS=1 " + kVeldorin.string(), dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("libc.so"), std::string::npos) << r.out;
    for (const char* heavy : {"libgdal", "libproj", "libcpp-httplib", "libssl", "libcrypto"})
        EXPECT_EQ(r.out.find(heavy), std::string::npos) << heavy << " in\n" << r.out;
}

TEST(ProgramModules, MissingOrBrokenModuleRefusesOnlyWhatNeedsIt) {
    ScratchDirectory dir;
    const std::string plat = test::writePlatFiles(dir.path, test::kSquare);
    struct Case {
        const char* name;
        const char* besideProgram;  // what is put beside the program as each module
        std::string words;          // in the message, after the module's file
        std::string reason;         // the dynamic loader's, after the file it is about
    };
    const Case cases[] = {
        {"missing", nullptr, " is missing: it is neither beside the program (",
         "No such file or directory"},
        {"empty", "", " cannot be loaded: ", "file too short"},
        {"no-table", "libm", " is not this program's module: ", "undefined symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bin = dir.path / c.name;
        const std::string program = copiedProgram(bin);
        for (const char* module : kModules) {
            if (c.besideProgram && std::string(c.besideProgram) == "libm") {
                ASSERT_FALSE(someOtherLibrary().empty());
                fs::copy_file(someOtherLibrary(), bin / module);
            } else if (c.besideProgram) {
                test::writeBytes(bin / module, c.besideProgram);
            }
        }

        const auto map = runShell(program + " plot " + plat + " -o map.gpkg", dir.path);
        EXPECT_EQ(map.status, 2);
        EXPECT_EQ(map.out, "");
        EXPECT_TRUE(
            map.err.starts_with("veldorin: map.gpkg: cannot be written: the part of "
                                "VELDORIN that writes maps for GIS software cannot be "
                                "loaded: "))
            << map.err;
        EXPECT_NE(map.err.find("veldorin-gis.so" + c.words), std::string::npos) << map.err;
        EXPECT_NE(map.err.find(c.reason), std::string::npos) << map.err;
        EXPECT_FALSE(fs::exists(dir.path / "map.gpkg"));

        const auto serve = runShell(program + " serve --port 0", dir.path);
        EXPECT_EQ(serve.status, 2);
        EXPECT_EQ(serve.out, "");
        EXPECT_TRUE(serve.err.starts_with(
            "veldorin: serve: the part of VELDORIN that serves the page cannot be loaded: "))
            << serve.err;
        EXPECT_NE(serve.err.find("veldorin-serve.so" + c.words), std::string::npos) << serve.err;
        EXPECT_NE(serve.err.find(c.reason), std::string::npos) << serve.err;

        // Everything else works as ever.
        const auto check = runShell(program + " check " + plat, dir.path);
        EXPECT_EQ(check.status, 0) << check.err;
        const auto batch =
            runShell(program + " batch --compact", dir.path, "{\"courses\":[\"N0000E100\"]}\n");
        EXPECT_EQ(batch.status, 0) << batch.err;
        EXPECT_NE(batch.out.find("\"closure\""), std::string::npos) << batch.out;
        const auto drawing = runShell(program + " plot " + plat + " -o sq.svg", dir.path);
        EXPECT_EQ(drawing.status, 0) << drawing.err;
        EXPECT_TRUE(fs::exists(dir.path / "sq.svg"));
        fs::remove(dir.path / "sq.svg");
    }
}

// Installed, the program finds its modules in <prefix>/lib/veldorin/modules from <prefix>/bin.
TEST(ProgramModules, FoundWhereTheyAreInstalled) {
    ScratchDirectory dir;
    const std::string plat = test::writePlatFiles(dir.path, test::kSquare);
    const std::string program = copiedProgram(dir.path / "usr/bin");
    fs::create_directories(dir.path / "usr/lib/veldorin/modules");
    for (const char* module : kModules)
        fs::copy_file(kVeldorin.parent_path() / module,
                      dir.path / "usr/lib/veldorin/modules" / module);
    // Called through a link from elsewhere, as a directory of links on the PATH would.
    fs::create_symlink(program, dir.path / "veldorin");
    const auto r =
        runShell("./veldorin plot " + plat + " -o map.geojson --origin 40,-75", dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto bytes = test::readBytes(dir.path / "map.geojson");
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("\"FeatureCollection\""), std::string::npos);
    // The server is found too: a port it cannot have is its own refusal, not the loader's.
    const auto serve = runShell("./veldorin serve --bind 192.0.2.1 --port 1", dir.path);
    EXPECT_EQ(serve.status, 2);
    EXPECT_EQ(serve.err.find("cannot be loaded"), std::string::npos) << serve.err;
    EXPECT_NE(serve.err.find("veldorin: "), std::string::npos) << serve.err;
}

}  // namespace
}  // namespace veldorin
