// The part of the program that writes the formats GIS software opens (GDAL and PROJ, and the
// libraries they bring) is a module of its own, loaded on the first map a command asks for: every
// other command starts without it. This is what the program finds in the module.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/module_table.h"
#include "cli/plot_layers.h"

namespace veldorin {

// The module's file, and the name of its table in it.
inline constexpr const char* kGisModuleFile = "veldorin-gis.so";
inline constexpr const char* kGisEntrySymbol = "veldorin_gis_entry_points";

struct GisEntryPoints {
    ModuleTableHead head;
    int (*plotLayers)(const LayerPlotOptions& options, GisFormat format,
                      std::istream& standardInput);
    MapBytes (*layerBytesOf)(const LayerPlotOptions& options, GisFormat format, const Plat& plat,
                             const std::string& name);
};

// The table, the module loaded the first time it is asked for; or why it cannot be, in words
// that name the file.
struct GisModule {
    const GisEntryPoints* entry = nullptr;
    std::string failure;
};
const GisModule& gisModule();

}  // namespace veldorin
