// The figures a call is made of, read from the tokens: angles, quadrant bearings, cardinal and
// general directions, lengths and their units. Each reader says where it stopped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/deed_numbers.h"
#include "core/deed_reader.h"
#include "core/deed_tokens.h"

namespace veldorin::deed {

struct AngleRead {
    DeedAngle angle;
    std::size_t next = 0;
    bool marked = false;  // a degree, minute or second mark or word was seen
    bool valid = true;    // false when minutes or seconds are 60 or more
    std::string note;     // how a damaged mark was read ("no minute mark after 19")
};
// angle -> (number | 'no') ('°' | 'degrees' | '-') [number ('′' | 'minutes' | '-')]
//          [number ('″' | 'seconds')] ; a bare number as whole degrees only when allowBare.
std::optional<AngleRead> readAngle(const Tokens& t, std::size_t i, bool allowBare);
DeedAngle angleFromSeconds(double totalSeconds, bool hasSeconds);

struct BearingRead {
    DeedBearing bearing;
    std::size_t next = 0;
    bool valid = true;  // false for an angle over 90 degrees, or minutes or seconds of 60
    std::string note;
};
// quadrant -> ('N' | 'S' | 'north' | 'south') ['.' | ','] angle ('E' | 'W' | 'east' | 'west') ['.']
// With abbreviations, "No." and "So." stand for the first letter and "Et." and "Wt." for the
// second, as old deeds write them at the start of a call.
std::optional<BearingRead> readBearing(const Tokens& t, std::size_t i, bool abbreviations = false);
// An angle with marks after N or S but no E or W, or an angle with marks and E or W but no N or
// S: what is missing, or empty.
std::string halfBearingAt(const Tokens& t, std::size_t i, std::size_t* next);

struct DirectionRead {
    double azimuth = 0;  // degrees clockwise from north
    std::size_t next = 0;
};
// cardinal -> 'north' | 'N' | 'No.' | 'south' | ... | 'northeast' | 'north' ['-'] 'east' | ...
std::optional<DirectionRead> readCardinal(const Tokens& t, std::size_t i, bool abbreviations);
// general -> ('northerly' | 'north-easterly' | ...) | 'in' ('a' | 'an') ['general'] cardinal
//            'direction'
std::optional<DirectionRead> readGeneralDirection(const Tokens& t, std::size_t i);
// "north" 0, "northeast" 45, ... for the whole and "-erly" forms of the eight directions.
std::optional<double> directionAzimuth(std::string_view word);

struct DistanceRead {
    DeedDistance distance;
    std::size_t next = 0;
    std::vector<std::string> notes;
    // The unit is a ditto mark (") under the unit of the line above.
    bool ditto = false;
    // What the reading rests on that the text does not say plainly: a transcriber's guess at a
    // unit ("[chains?]"), links taken for a number after chains whose unit is illegible.
    std::vector<std::string> doubts;
};
// distance -> number ['-' | '.'] unit [[',' | 'and' | '+'] number unit] ['more or less']
//             ['(' distance ')'] ; a bare number (in feet) only when allowBare.
std::optional<DistanceRead> readDistance(const Tokens& t, std::size_t i, bool allowBare,
                                         const DeedOptions& options);

}  // namespace veldorin::deed
