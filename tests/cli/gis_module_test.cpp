// The maps for GIS software come from a module the program loads when a command asks for one:
// every other command starts without GDAL and PROJ, and works without the module; a map without
// it is refused in words that say which file is missing and why.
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
const fs::path kModule = kVeldorin.parent_path() / "veldorin-gis.so";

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

TEST(GisModule, StartsWithoutGdalOrProj) {
    ScratchDirectory dir;
    // What the dynamic loader maps at the start, as ldd lists it.
    const auto r = runShell("LD_TRACE_LOADED_OBJECTS=1 " + kVeldorin.string(), dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("libc.so"), std::string::npos) << r.out;
    for (const char* heavy : {"libgdal", "libproj"})
        EXPECT_EQ(r.out.find(heavy), std::string::npos) << heavy << " in\n" << r.out;
}

TEST(GisModule, MissingOrBrokenModuleRefusesOnlyMaps) {
    ScratchDirectory dir;
    const std::string plat = test::writePlatFiles(dir.path, test::kSquare);
    struct Case {
        const char* name;
        const char* besideProgram;  // what is put beside the program as its module
        std::string words;          // in the message, with the file named
    };
    const Case cases[] = {
        {"missing", nullptr, "veldorin-gis.so is missing: it is neither beside the program ("},
        {"empty", "", "veldorin-gis.so cannot be loaded: "},
        {"no-table", "libm", "veldorin-gis.so is not this program's module: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bin = dir.path / c.name;
        const std::string program = copiedProgram(bin);
        if (c.besideProgram && std::string(c.besideProgram) == "libm") {
            ASSERT_FALSE(someOtherLibrary().empty());
            fs::copy_file(someOtherLibrary(), bin / "veldorin-gis.so");
        } else if (c.besideProgram)
            test::writeBytes(bin / "veldorin-gis.so", c.besideProgram);

        const auto map = runShell(program + " plot " + plat + " -o map.gpkg", dir.path);
        EXPECT_EQ(map.status, 2);
        EXPECT_EQ(map.out, "");
        EXPECT_TRUE(
            map.err.starts_with("veldorin: map.gpkg: cannot be written: the part of "
                                "VELDORIN that writes maps for GIS software cannot be "
                                "loaded: "))
            << map.err;
        EXPECT_NE(map.err.find(c.words), std::string::npos) << map.err;
        // The loader's own reason, after the file it is about.
        const std::string reason = c.besideProgram == nullptr ? "No such file or directory"
                                   : *c.besideProgram == '\0' ? "file too short"
                                                              : "undefined symbol";
        EXPECT_NE(map.err.find(reason), std::string::npos) << map.err;
        EXPECT_FALSE(fs::exists(dir.path / "map.gpkg"));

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

// Installed, the program finds the module in <prefix>/lib/veldorin/modules from <prefix>/bin.
TEST(GisModule, FoundWhereItIsInstalled) {
    ScratchDirectory dir;
    const std::string plat = test::writePlatFiles(dir.path, test::kSquare);
    const std::string program = copiedProgram(dir.path / "usr/bin");
    fs::create_directories(dir.path / "usr/lib/veldorin/modules");
    fs::copy_file(kModule, dir.path / "usr/lib/veldorin/modules/veldorin-gis.so");
    // Called through a link from elsewhere, as a directory of links on the PATH would.
    fs::create_symlink(program, dir.path / "veldorin");
    const auto r =
        runShell("./veldorin plot " + plat + " -o map.geojson --origin 40,-75", dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto bytes = test::readBytes(dir.path / "map.geojson");
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("\"FeatureCollection\""), std::string::npos);
}

}  // namespace
}  // namespace veldorin
