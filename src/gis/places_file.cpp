#include "gis/places_file.h"

#include <cpl_csv.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "cli/input_bytes.h"
#include "cli/shown_text.h"

namespace veldorin {

namespace {

constexpr std::size_t kMostPlacesBytes = 64u << 20;
constexpr std::size_t kLongestRow = 1u << 20;

std::string lowerTrimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<double> numberOf(const std::string& text) {
    const std::string t = lowerTrimmed(text);
    double value = 0;
    const char* end = t.data() + t.size();
    const auto [at, error] = std::from_chars(t.data(), end, value);
    if (t.empty() || error != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The rows of a CSV text, as GDAL's reader splits them (quoted fields, doubled quotes, a
// byte-order mark at the start).
std::vector<std::vector<std::string>> csvRows(const std::string& bytes, bool& tooLong) {
    static int serial = 0;
    const std::string memory = "/vsimem/veldorin-places-" + std::to_string(++serial) + ".csv";
    VSILFILE* file = VSIFileFromMemBuffer(memory.c_str(),
                                          reinterpret_cast<GByte*>(const_cast<char*>(bytes.data())),
                                          static_cast<vsi_l_offset>(bytes.size()), FALSE);
    std::vector<std::vector<std::string>> rows;
    tooLong = false;
    if (!file) return rows;
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    while (char** fields = CSVReadParseLine3L(file, kLongestRow, ",", true, false, false, true)) {
        std::vector<std::string> row;
        for (char** f = fields; *f; ++f)
            row.emplace_back(*f);
        CSLDestroy(fields);
        rows.push_back(std::move(row));
    }
    tooLong = CPLGetLastErrorType() == CE_Failure;
    CPLPopErrorHandler();
    VSIFCloseL(file);
    VSIUnlink(memory.c_str());
    return rows;
}

}  // namespace

PlacesReading readPlaces(const std::string& name, std::istream& standardInput) {
    PlacesReading out;
    out.table.name = name;
    auto refuse = [&](const std::string& why) {
        out.problem = shownText(name) + ": " + why;
        out.table.places.clear();
        return out;
    };
    const InputBytes input = readInputBytes(name, standardInput, kMostPlacesBytes);
    if (input.failure) return refuse("cannot be read: " + *input.failure);
    if (input.tooLarge) return refuse("longer than 64 MiB, more than a table of places holds");
    bool tooLong = false;
    const auto rows = csvRows(input.bytes, tooLong);
    if (tooLong) return refuse("a row is longer than 1 MiB");

    const char* expected =
        "its first row names the columns: file, then easting and northing, or latitude and "
        "longitude, and rotation if wanted";
    if (rows.empty()) return refuse("is empty: " + std::string(expected));
    int file = -1, first = -1, second = -1, rotation = -1;
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
        const std::string column = lowerTrimmed(rows[0][c]);
        const int at = static_cast<int>(c);
        if (column == "file") file = at;
        if (column == "easting" || column == "latitude") first = at;
        if (column == "northing" || column == "longitude") second = at;
        if (column == "rotation") rotation = at;
        if (column == "latitude") out.table.latitudeLongitude = true;
    }
    const bool paired = first >= 0 && second >= 0 &&
                        (lowerTrimmed(rows[0][first]) == "latitude") ==
                            (lowerTrimmed(rows[0][second]) == "longitude");
    if (file < 0 || !paired) return refuse(expected);
    const char* firstName = out.table.latitudeLongitude ? "latitude" : "easting";
    const char* secondName = out.table.latitudeLongitude ? "longitude" : "northing";

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        const std::string where = "row " + std::to_string(r + 1) + ": ";
        if (std::all_of(row.begin(), row.end(),
                        [](const std::string& f) { return lowerTrimmed(f).empty(); }))
            continue;
        auto field = [&](int column) {
            return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column]
                                                                                : std::string();
        };
        Place place;
        place.row = static_cast<int>(r + 1);
        const std::string plat = field(file);
        if (plat.empty()) return refuse(where + "no file");
        const auto a = numberOf(field(first));
        const auto b = numberOf(field(second));
        if (!a)
            return refuse(where + "\"" + shownText(field(first)) + "\" is not a number for " +
                          firstName);
        if (!b)
            return refuse(where + "\"" + shownText(field(second)) + "\" is not a number for " +
                          secondName);
        if (out.table.latitudeLongitude && !(std::fabs(*a) <= 90 && std::fabs(*b) <= 180))
            return refuse(where + "not a latitude from -90 to 90 and a longitude from -180 to 180");
        place.first = *a;
        place.second = *b;
        if (!lowerTrimmed(field(rotation)).empty()) {
            place.rotation = numberOf(field(rotation));
            if (!place.rotation)
                return refuse(where + "\"" + shownText(field(rotation)) +
                              "\" is not a number of degrees for rotation");
        }
        const auto [at, fresh] = out.table.places.emplace(plat, place);
        if (!fresh)
            return refuse(where + shownText(plat) + " is placed twice, here and in row " +
                          std::to_string(at->second.row));
    }
    return out;
}

}  // namespace veldorin
