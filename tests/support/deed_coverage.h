// Where a description carries a bearing or a distance, found without the deed reader, and
// whether a reading accounts for each exactly once: in a call of the figure, a call of the
// commencement, a tie, or a part left out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/deed_reader.h"

namespace veldorin::test {

struct FigureSpan {
    std::size_t begin = 0;  // characters, as the reading's spans count them
    std::size_t end = 0;
};

inline bool asciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool asciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number and a unit word ("1,538.36 meters", "40 rods", "125.70 m."), and a capital N or S, up
// to three digits and a degree sign, then a capital E or W with only figures and marks between
// ("N. 41° 34′ E", "S 12° 11.02'E").
inline std::vector<FigureSpan> figureSpans(std::string_view text) {
    std::vector<std::size_t> characterAt(text.size() + 1);
    std::size_t characters = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        characterAt[i] = characters;
        if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    }
    static constexpr std::string_view kUnits[] = {
        "feet",  "foot",  "ft",    "chains", "chain",   "chs",   "links",  "link",
        "rods",  "rod",   "poles", "pole",   "perches", "perch", "meters", "metres",
        "meter", "metre", "m",     "varas",  "vara",    "vrs",   "miles",  "mile"};
    std::vector<FigureSpan> spans;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!asciiLetter(text[i]) || (i > 0 && asciiLetter(text[i - 1]))) continue;
        std::size_t j = i;
        while (j < text.size() && asciiLetter(text[j]))
            ++j;
        std::string word;
        for (std::size_t k = i; k < j; ++k)
            word += lower(text[k]);
        bool unit = false;
        for (std::string_view u : kUnits)
            unit = unit || word == u;
        if (!unit) continue;
        std::size_t b = i;
        while (b > 0 && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\n'))
            --b;
        if (b == 0 || !asciiDigit(text[b - 1])) continue;
        // The number: digits, with single points or commas between them ("1,538.36").
        while (b > 0 && (asciiDigit(text[b - 1]) || ((text[b - 1] == '.' || text[b - 1] == ',') &&
                                                     b > 1 && asciiDigit(text[b - 2]))))
            --b;
        spans.push_back({characterAt[b], characterAt[j]});
    }
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if ((text[i] != 'N' && text[i] != 'S') ||
            (i > 0 && (asciiLetter(text[i - 1]) || asciiDigit(text[i - 1]))))
            continue;
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '.') ++j;
        while (j < text.size() && text[j] == ' ')
            ++j;
        std::size_t digits = 0;
        while (j < text.size() && asciiDigit(text[j]) && digits < 4) {
            ++j;
            ++digits;
        }
        if (digits == 0 || digits > 3) continue;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (text.substr(j, 2) != "\xC2\xB0") continue;
        j += 2;
        std::size_t end = 0;
        for (std::size_t k = j; k < text.size() && k < j + 24; ++k) {
            const char c = text[k];
            if ((c == 'E' || c == 'W') && !asciiLetter(k + 1 < text.size() ? text[k + 1] : ' ')) {
                end = k + 1;
                break;
            }
            if (asciiLetter(c) || c == ';' || c == '\n' || c == '\r') break;
        }
        if (end) spans.push_back({characterAt[i], characterAt[end]});
    }
    return spans;
}

// The first figure of the text that the reading accounts for not exactly once, described; empty
// when every one is accounted for. The parts of a reading never overlap, so each figure lies in
// one of them at most.
inline std::string unaccountedFigure(std::string_view text, const DeedReading& reading) {
    std::vector<std::pair<std::size_t, std::size_t>> holders;
    for (const DeedCall& c : reading.calls)
        holders.push_back({c.span.begin, c.span.end});
    for (const DeedCall& c : reading.commencement)
        holders.push_back({c.span.begin, c.span.end});
    for (const DeedTie& t : reading.ties)
        holders.push_back({t.span.begin, t.span.end});
    for (const DeedProblem& p : reading.problems)
        holders.push_back({p.span.begin, p.span.end});
    std::sort(holders.begin(), holders.end());
    for (std::size_t k = 1; k < holders.size(); ++k)
        if (holders[k].first < holders[k - 1].second)
            return "parts of the reading overlap at characters " + std::to_string(holders[k].first);
    for (const FigureSpan& f : figureSpans(text)) {
        auto it = std::upper_bound(holders.begin(), holders.end(),
                                   std::make_pair(f.begin, static_cast<std::size_t>(-1)));
        const bool held = it != holders.begin() && std::prev(it)->first <= f.begin &&
                          f.end <= std::prev(it)->second;
        if (!held)
            return "characters " + std::to_string(f.begin) + "-" + std::to_string(f.end) +
                   " in no part of the reading";
    }
    return "";
}

}  // namespace veldorin::test
