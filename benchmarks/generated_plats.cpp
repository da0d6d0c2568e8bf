#include "generated_plats.h"

#include <cstdint>
#include <cstdio>

namespace veldorin::bench {

namespace {

// A fixed linear congruential sequence: the same numbers everywhere, unlike std's distributions.
struct Sequence {
    std::uint64_t state = 20261220;
    std::uint32_t below(std::uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33) % n;
    }
};

// Seconds are drawn only in seconds mode, so that the minutes plat stays the same sequence.
std::vector<std::string> platTexts(bool withSeconds) {
    Sequence seq;
    std::vector<std::string> texts;
    texts.reserve(kLongPlatCourses);
    for (int i = 0; i < kLongPlatCourses; ++i) {
        const char northSouth = seq.below(2) ? 'N' : 'S';
        const unsigned degrees = seq.below(90);
        const unsigned minutes = seq.below(60);
        char seconds[12] = "";
        if (withSeconds) std::snprintf(seconds, sizeof seconds, "%02u", seq.below(60));
        const char eastWest = seq.below(2) ? 'E' : 'W';
        const unsigned hundredths = 100 + seq.below(99900);
        char text[32];
        std::snprintf(text, sizeof text, "%c%02u%02u%s%c%u.%02u", northSouth, degrees, minutes,
                      seconds, eastWest, hundredths / 100, hundredths % 100);
        texts.emplace_back(text);
    }
    return texts;
}

}  // namespace

std::vector<std::string> longPlatTexts() {
    return platTexts(false);
}

std::vector<std::string> longSecondsPlatTexts() {
    return platTexts(true);
}

void fillPlat(Plat& plat, const std::vector<std::string>& texts) {
    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = DistanceUnit::Feet;
    for (const std::string& text : texts)
        appendCourse(plat, text);
}

}  // namespace veldorin::bench
