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

}  // namespace

std::vector<std::string> longPlatTexts() {
    Sequence seq;
    std::vector<std::string> texts;
    texts.reserve(kLongPlatCourses);
    for (int i = 0; i < kLongPlatCourses; ++i) {
        const char northSouth = seq.below(2) ? 'N' : 'S';
        const unsigned degrees = seq.below(90);
        const unsigned minutes = seq.below(60);
        const char eastWest = seq.below(2) ? 'E' : 'W';
        const unsigned hundredths = 100 + seq.below(99900);
        char text[32];
        std::snprintf(text, sizeof text, "%c%02u%02u%c%u.%02u", northSouth, degrees, minutes,
                      eastWest, hundredths / 100, hundredths % 100);
        texts.emplace_back(text);
    }
    return texts;
}

std::vector<std::string> longSecondsPlatTexts() {
    Sequence seq;
    std::vector<std::string> texts;
    texts.reserve(kLongPlatCourses);
    for (int i = 0; i < kLongPlatCourses; ++i) {
        const char northSouth = seq.below(2) ? 'N' : 'S';
        const unsigned degrees = seq.below(90);
        const unsigned minutes = seq.below(60);
        const unsigned seconds = seq.below(60);
        const char eastWest = seq.below(2) ? 'E' : 'W';
        const unsigned hundredths = 100 + seq.below(99900);
        char text[32];
        std::snprintf(text, sizeof text, "%c%02u%02u%02u%c%u.%02u", northSouth, degrees, minutes,
                      seconds, eastWest, hundredths / 100, hundredths % 100);
        texts.emplace_back(text);
    }
    return texts;
}

void fillPlat(Plat& plat, const std::vector<std::string>& texts) {
    plat.angleMode = AngleMode::Minutes;
    plat.distanceUnit = DistanceUnit::Feet;
    for (const std::string& text : texts)
        appendCourse(plat, text);
}

}  // namespace veldorin::bench
