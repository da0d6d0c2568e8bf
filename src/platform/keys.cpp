#include "platform/keys.h"

#include <stdexcept>

#include "platform/cp437.h"

namespace veldorin::key {

namespace {

std::string extended(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

std::string named(std::string_view name) {
    struct Named {
        std::string_view name;
        int code;
        bool isExtended;
    };
    static constexpr Named kNames[] = {
        {"Enter", kEnter, false}, {"Esc", kEsc, false},  {"BS", kBackspace, false},
        {"Tab", 9, false},        {"lt", '<', false},    {"Del", kDel, true},
        {"Ins", kIns, true},      {"Home", kHome, true}, {"End", kEnd, true},
        {"PgUp", kPgUp, true},    {"PgDn", kPgDn, true}, {"Up", kUp, true},
        {"Down", kDown, true},    {"Left", kLeft, true}, {"Right", kRight, true},
    };
    for (const auto& n : kNames)
        if (n.name == name)
            return n.isExtended ? extended(n.code) : std::string(1, static_cast<char>(n.code));

    std::string_view rest = name;
    int base = kF1;
    if (rest.size() > 2 && rest[1] == '-') {
        switch (rest[0]) {
            case 'S':
                base = kShiftF1;
                break;
            case 'C':
                base = kControlF1;
                break;
            case 'A':
                base = kAltF1;
                break;
            default:
                throw std::invalid_argument("unknown key <" + std::string(name) + ">");
        }
        rest.remove_prefix(2);
    }
    if (rest.size() >= 2 && rest[0] == 'F') {
        int n = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9')
                throw std::invalid_argument("unknown key <" + std::string(name) + ">");
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 10) return extended(base + n - 1);
    }
    throw std::invalid_argument("unknown key <" + std::string(name) + ">");
}

}  // namespace

std::string fromNotation(std::string_view script) {
    std::string out;
    std::string text;
    auto flushText = [&] {
        out += utf8ToCp437(text);
        text.clear();
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            text += script[i];
            continue;
        }
        const auto close = script.find('>', i);
        if (close == std::string_view::npos)
            throw std::invalid_argument("unclosed '<' in key script");
        flushText();
        out += named(script.substr(i + 1, close - i - 1));
        i = close;
    }
    flushText();
    return out;
}

}  // namespace veldorin::key
