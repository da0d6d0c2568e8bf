#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veldorin {
namespace {

// Text as the JSON library writes it, invalid UTF-8 replaced: the reports written with it and
// those written straight must not differ.
TEST(JsonOutput, TextIsEscapedAsTheLibraryEscapesIt) {
    const std::string texts[] = {
        "",
        "N4530E123.45",
        "quote \" backslash \\ slash /",
        std::string("\0\x01\x08\t\n\x0b\x0c\r\x1f\x7f", 10),
        "N 45°30' E",
        "\xE2\x82\xAC \xF0\x9F\x98\x80",  // three and four bytes
        "\x80\xBF lone continuations",
        "\xC0\xAF overlong, \xC1\xBF too",
        "\xE0\x80\xAF \xE0\xA0",  // overlong, and cut short at the end
        "\xED\xA0\x80 a surrogate",
        "\xF4\x90\x80\x80 past U+10FFFF, \xF5 and \xFF",
        "cut \xE2\x82 short \xF0\x9F\x98 twice",
        "\xC3",
    };
    // A long text is written in parts: characters of every kind fall across their borders.
    std::string whole;
    while (whole.size() < 20000)
        for (const std::string& t : texts)
            whole += t + "é";
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back(whole);
    for (std::size_t cut = 1; cut < 8; ++cut)
        all.push_back(whole.substr(cut));
    for (const std::string& t : all) {
        std::string written;
        appendJsonText(written, t);
        EXPECT_EQ(written,
                  nlohmann::json(t).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << t;
    }
}

// Plain characters go eight at a time: a character to escape or past ASCII is found at every
// place in texts of every length around eight and sixteen, and the plain ones nearest the bounds
// of each test pass as they are.
TEST(JsonOutput, EveryCharacterToEscapeIsFoundWhereverItStands) {
    const std::string odd[] = {std::string(1, '\0'), "\x1f", "\"", "\\", "\x80", "\xff", "é"};
    const std::string plain =
        " !#[]~\x7f"
        "0123456789AZaz";
    for (std::size_t size = 0; size <= 18; ++size) {
        EXPECT_TRUE(isPlainJsonText(plain.substr(0, size))) << size;
        for (const std::string& c : odd)
            for (std::size_t at = 0; at <= size; ++at) {
                std::string t = plain.substr(0, size);
                t.insert(at, c);
                std::string written;
                appendJsonText(written, t);
                EXPECT_EQ(written, nlohmann::json(t).dump(-1, ' ', false,
                                                          nlohmann::json::error_handler_t::replace))
                    << at;
                EXPECT_FALSE(isPlainJsonText(t)) << size << " " << at;
            }
    }
}

TEST(JsonOutput, NumbersReadBackToTheSameDouble) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             100.0,
                             37.4,
                             1e-7,
                             1e22,
                             1e23,
                             123456789012345678.0,
                             0.1 + 0.2,
                             -141.34850542036602,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             2.0 / 3};
    for (const double x : values) {
        std::string written;
        appendJsonNumber(written, x);
        const auto back = nlohmann::json::parse(written);
        ASSERT_TRUE(back.is_number_float()) << written;  // a real stays a real
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.get<double>()), std::bit_cast<std::uint64_t>(x))
            << written;
    }
    for (const double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        std::string written;
        appendJsonNumber(written, x);
        EXPECT_EQ(written, "null");
    }
}

TEST(JsonOutput, NestedValuesAreSeparated) {
    std::string written;
    JsonOutput out(written);
    openObject(out);
    key(out, "a");
    openArray(out);
    integer(out, -3);
    whole(out, 18446744073709551615u);
    openObject(out);
    closeObject(out);
    boolean(out, false);
    null(out);
    closeArray(out);
    anyKey(out, "b\"c");
    text(out, "d");
    closeObject(out);
    EXPECT_EQ(written, R"({"a":[-3,18446744073709551615,{},false,null],"b\"c":"d"})");
}

}  // namespace
}  // namespace veldorin
