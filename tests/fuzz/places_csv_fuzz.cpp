// Any file as the table of places of a map: it is refused with a reason, or every place it gives
// is a pair of finite numbers (latitudes and longitudes within their ranges) and a finite
// rotation or none.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "fuzz_input.h"
#include "gis/places_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = veldorin::fuzz::writeInput("places.csv", data, size);
    std::istringstream noInput;
    const veldorin::PlacesReading reading = veldorin::readPlaces(file.string(), noInput);
    if (reading.problem) {
        if (reading.problem->empty() || !reading.table.places.empty()) std::abort();
        return 0;
    }
    for (const auto& [name, place] : reading.table.places) {
        if (name.empty() || place.row < 2) std::abort();
        if (!std::isfinite(place.first) || !std::isfinite(place.second)) std::abort();
        if (place.rotation && !std::isfinite(*place.rotation)) std::abort();
        if (reading.table.latitudeLongitude &&
            (std::fabs(place.first) > 90 || std::fabs(place.second) > 180))
            std::abort();
    }
    return 0;
}
