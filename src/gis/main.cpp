// The module's table, the one name the program looks up in it (see cli/gis_module.h).
#include "cli/gis_module.h"
#include "gis/layer_plot.h"
#include "version.h"

extern "C" const veldorin::GisEntryPoints veldorin_gis_entry_points{
    {veldorin::kVersion.data(), sizeof(veldorin::GisEntryPoints)},
    veldorin::plotLayers,
    veldorin::layerBytesOf,
};
