#include "cli/gis_module.h"

#include "cli/subcommands.h"
#include "platform/program_module.h"
#include "version.h"

// A program that links the module's code itself (the test programs do) has the table at hand;
// the program proper does not, and loads it.
extern "C" const veldorin::GisEntryPoints veldorin_gis_entry_points __attribute__((weak));

namespace veldorin {

namespace {

GisModule loadGisModule() {
    if (&veldorin_gis_entry_points) return {&veldorin_gis_entry_points, {}};
    const ProgramModule module = loadProgramModule(kGisModuleFile, kGisEntrySymbol);
    GisModule out;
    if (!module.symbol) {
        out.failure = module.failure;
        return out;
    }
    const auto* entry = static_cast<const GisEntryPoints*>(module.symbol);
    if (entry->version != kVersion || entry->size != sizeof(GisEntryPoints)) {
        out.failure = std::string(kGisModuleFile) + " is of VELDORIN " + entry->version +
                      ", not of this program's " + std::string(kVersion);
        return out;
    }
    out.entry = entry;
    return out;
}

std::string unloadedWords(const GisModule& module) {
    return "cannot be written: the part of VELDORIN that writes maps for GIS software cannot be "
           "loaded: " +
           module.failure;
}

}  // namespace

const GisModule& gisModule() {
    static const GisModule module = loadGisModule();
    return module;
}

int runLayerPlot(const LayerPlotOptions& options, GisFormat format, std::istream& standardInput) {
    const GisModule& module = gisModule();
    if (!module.entry) {
        complain(options.output + ": " + unloadedWords(module));
        return kExitBadInput;
    }
    return module.entry->plotLayers(options, format, standardInput);
}

MapBytes mapBytesOf(const LayerPlotOptions& options, GisFormat format, const Plat& plat,
                    const std::string& name) {
    const GisModule& module = gisModule();
    if (!module.entry) {
        MapBytes out;
        out.refusal = (options.output.empty() ? name + gisEndingOf(format) : options.output) +
                      ": " + unloadedWords(module);
        return out;
    }
    return module.entry->layerBytesOf(options, format, plat, name);
}

}  // namespace veldorin
