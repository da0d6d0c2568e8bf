// The places of a map's plats, from a CSV file: a header row that names the columns, then one
// row a plat: its file, where its point of beginning lies (easting and northing, or latitude and
// longitude) and, if the column is there and filled, its rotation in degrees.
//
//   file,easting,northing,rotation
//   LOT1.PLT,988120.5,201334.25,1.5
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_map>

namespace veldorin {

struct Place {
    int row = 0;        // counted from the header's 1
    double first = 0;   // easting, or latitude
    double second = 0;  // northing, or longitude
    std::optional<double> rotation;
};

struct PlacesTable {
    std::string name;  // the file's
    bool latitudeLongitude = false;
    std::unordered_map<std::string, Place> places;  // by the file column
};

struct PlacesReading {
    PlacesTable table;
    std::optional<std::string> problem;  // "places.csv: row 3: ...": nothing of it is used
};

// Reads the file ("-" for standard input), at most 64 MiB of it.
PlacesReading readPlaces(const std::string& name, std::istream& standardInput);

}  // namespace veldorin
