// The maps of plot, written through GDAL: what runLayerPlot and mapBytesOf (cli/plot_layers.h)
// do once the module that holds this is loaded.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/plot_layers.h"

namespace veldorin {

int plotLayers(const LayerPlotOptions& options, GisFormat format, std::istream& standardInput);
MapBytes layerBytesOf(const LayerPlotOptions& options, GisFormat format, const Plat& plat,
                      const std::string& name);

}  // namespace veldorin
