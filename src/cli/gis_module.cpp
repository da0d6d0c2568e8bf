/*
 * Carries out GIS exports through a table of function pointers that is fetched on first use. Both
 * exports ask gisModule for the table and call through it only when `entry` is set. Otherwise
 * runLayerPlot complains and returns a bad status, while mapBytesOf puts the same words in its
 * result's refusal.
 */
#include "cli/gis_module.h"

#include "cli/subcommands.h"

// A program that links the module's code itself (the test programs do) has the table at hand;
// the program proper does not, and loads it.
extern "C" const veldorin::GisEntryPoints veldorin_gis_entry_points __attribute__((weak));

namespace veldorin {

namespace {

GisModule loadGisModule() {
    const ModuleTable loaded = moduleTable(kGisModuleFile, kGisEntrySymbol, sizeof(GisEntryPoints),
                                           &veldorin_gis_entry_points);
    return {static_cast<const GisEntryPoints*>(loaded.table), loaded.failure};
}

std::string unloadedWords(const GisModule& module) {
    return "cannot be written: the part of VELDORIN that writes maps for GIS software cannot be "
           "loaded: " +
           module.failure;
}

}  // namespace

// The static local is filled once, on the first call, even with several threads. A failed load is
// kept as well and not tried again.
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
        // Without an output name the refusal names the plat's name plus the format's ending.
        out.refusal = (options.output.empty() ? name + gisEndingOf(format) : options.output) +
                      ": " + unloadedWords(module);
        return out;
    }
    return module.entry->layerBytesOf(options, format, plat, name);
}

}  // namespace veldorin
