#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/batch_result.h"
#include "cli_plats.h"
#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::linesOf;
using test::runShell;
using test::ScratchDirectory;

const std::string kVeldorin = test::veldorinBinary();

TEST(Batch, OneResultLinePerPlatWithItsId) {
    ScratchDirectory dir;
    const std::string input =
        R"({"id": "lot 1", "angles": "minutes", "units": "feet", "courses": ["N0000E100", "N9000E100", "S0000E100", "N9000W100.5"], "arc_area": 0})"
        "\n"
        R"({"id": 2, "units": "chains", "courses": ["N0000E10", "N9000E10", "S0000E10", "N9000W10"]})"
        "\n"
        R"({"id": [3], "angles": "seconds", "courses": ["N453015E10", "S000000E5", "N900000W7.13"], "arc_area": -12.5})"
        "\n";
    const auto r = runShell(kVeldorin + " batch", dir.path, input);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first.begin().key(), "id");
    EXPECT_EQ(first["id"], "lot 1");
    EXPECT_NEAR(first["closure"]["gap"].get<double>(), 0.5, 1e-9);
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["id"], 2);
    EXPECT_NEAR(second["area"]["acres"].get<double>(), 10, 1e-9);
    const auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["id"], nlohmann::json::array({3}));
    EXPECT_EQ(third["angles"], "seconds");
    EXPECT_DOUBLE_EQ(third["arc_area"].get<double>(), -12.5);
}

TEST(Batch, TheSameAsCheckOfTheSamePlat) {
    ScratchDirectory dir;
    const std::string file = test::writePlatFiles(dir.path, test::kArcTriangle);
    auto checked =
        nlohmann::ordered_json::parse(runShell(kVeldorin + " check --json " + file, dir.path).out);
    nlohmann::json courses = test::kArcTriangle.courses;
    const std::string input =
        R"({"id": 7, "courses": )" + courses.dump() + R"(, "arc_area": 905.86})" + "\n";
    auto batched =
        nlohmann::ordered_json::parse(runShell(kVeldorin + " batch", dir.path, input).out);
    EXPECT_EQ(batched["id"], 7);
    batched.erase("id");
    checked.erase("file");
    EXPECT_EQ(batched, checked);
}

TEST(Batch, ABadLineGivesAnErrorObjectAndTheStreamGoesOn) {
    ScratchDirectory dir;
    const std::string good = R"({"id": 1, "courses": ["N0000E100"]})";
    const std::string input = good + "\n" + "not json\n" + R"({"id": 2, "courses": "N0000E1"})" +
                              "\n" + R"({"id": 3, "courses": ["N0000E1", "Q"]})" + "\n" +
                              R"({"id": 4, "units": "rods", "courses": []})" + "\n" + "\n" +
                              R"([1, 2])" + "\n" + good + "\r\n";
    const auto r = runShell(kVeldorin + " batch", dir.path, input);
    EXPECT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 8u);
    auto error = [&](std::size_t i) { return nlohmann::json::parse(lines[i]); };
    EXPECT_FALSE(error(0).contains("error"));
    EXPECT_EQ(error(1)["id"], nullptr);
    EXPECT_TRUE(error(1)["error"].get<std::string>().starts_with("not JSON"));
    EXPECT_EQ(error(2)["id"], 2);
    EXPECT_EQ(error(2)["error"], "\"courses\" must be an array of course texts");
    EXPECT_EQ(error(3)["id"], 3);
    EXPECT_EQ(error(3)["error"], "course:2: \"Q\" does not start with N or S");
    EXPECT_EQ(error(4)["error"], "\"units\" must be \"feet\" or \"chains\"");
    EXPECT_TRUE(error(5).contains("error"));
    EXPECT_EQ(error(6)["error"], "a plat is a JSON object");
    EXPECT_EQ(error(7)["id"], 1);
    EXPECT_FALSE(error(7).contains("error"));
}

TEST(Batch, ADistanceLongerThanItsColumnsIsTheLinesError) {
    ScratchDirectory dir;
    const auto r = runShell(kVeldorin + " batch", dir.path,
                            R"({"id": 1, "courses": ["N0000E100", "N9000E123.4567891"]})"
                            "\n");
    EXPECT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto object = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(object["id"], 1);
    EXPECT_EQ(object["error"],
              "course:2: \"N9000E123.4567891\": the distance \"123.4567891\" is longer than "
              "its 10 columns");
}

TEST(Batch, TopIsAWholeNumberFromOne) {
    ScratchDirectory dir;
    const std::string plat =
        R"("blunders": true, "courses": ["N8325E211.52", "S6201E374.21", "N0243E379.13", )"
        R"("N5417W670.18", "N0556W139.55"]})";
    const std::string tops[] = {"0", "-1", "2147483648", "1.5", "\"5\"", "null"};
    std::string input;
    for (const std::string& top : tops)
        input += R"({"id": )" + top + R"(, "top": )" + top + ", " + plat + "\n";
    input += R"({"id": "one", "top": 1, )" + plat + "\n";
    const auto r = runShell(kVeldorin + " batch", dir.path, input);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), std::size(tops) + 1);
    for (std::size_t i = 0; i < std::size(tops); ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i])["error"],
                  "\"top\" must be a whole number from 1 to 2,147,483,647")
            << tops[i];
    const auto one = nlohmann::json::parse(lines.back());
    EXPECT_FALSE(one.contains("error")) << lines.back();
    EXPECT_EQ(one["blunders"].size(), 1u);
}

// Without "angles" the first course says which, as a plat file's first line does.
TEST(Batch, TheAngleModeComesFromTheFirstCourseWhenNotGiven) {
    ScratchDirectory dir;
    const auto r = runShell(kVeldorin + " batch", dir.path,
                            R"({"id": 1, "courses": ["N450000E100", "S450000E100", )"
                            R"("N900000W141.42"]})"
                            "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    ASSERT_FALSE(json.contains("error")) << r.out;
    EXPECT_EQ(json["angles"], "seconds");
    EXPECT_DOUBLE_EQ(json["courses"][0]["bearing_degrees"].get<double>(), 45);
    // Two sides of 100 feet at right angles and their hypotenuse of 141.42: 0.0014 ft open.
    EXPECT_NEAR(json["closure"]["gap"].get<double>(), 141.42135623731 - 141.42, 1e-9);
}

// The short result: the closure, area and line to close of the whole result, nothing else; asked
// for the stream or by a line, and a line may ask for the whole result in a compact stream.
TEST(Batch, CompactGivesTheClosureAreaAndLineToCloseAlone) {
    ScratchDirectory dir;
    const std::string plat =
        R"("courses": ["N8325E211.52", "S6201E374.21", "N0243E379.13", "N5417W670.18", )"
        R"("N0556W139.55"], "arc_area": 12.5})";
    const std::string input = R"({"id": "whole", )" + plat + "\n" +
                              R"({"id": "short", "compact": true, )" + plat + "\n" +
                              R"({"id": "asked", "compact": true, "blunders": true, )"
                              R"("adjust": "least-squares", "min_precision": 100000, )" +
                              plat + "\n" + R"({"id": "bad", "compact": "yes", )" + plat + "\n";
    const auto r = runShell(kVeldorin + " batch", dir.path, input);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 4u);
    const auto whole = nlohmann::ordered_json::parse(lines[0]);
    const auto compact = nlohmann::ordered_json::parse(lines[1]);
    std::vector<std::string> keys;
    for (const auto& [name, value] : compact.items())
        keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "closure", "area", "line_to_close"}));
    for (const char* name : {"closure", "area", "line_to_close"})
        EXPECT_EQ(compact[name], whole[name]) << name;
    EXPECT_LT(lines[1].size() * 3, lines[0].size());

    const auto asked = nlohmann::json::parse(lines[2]);
    EXPECT_FALSE(asked.contains("courses"));
    ASSERT_TRUE(asked["blunder"].is_object()) << lines[2];
    EXPECT_TRUE(asked["blunder"].contains("line"));
    EXPECT_TRUE(asked["blunder"].contains("changed"));
    EXPECT_EQ(asked["adjustment"]["method"], "least-squares");
    EXPECT_TRUE(asked["adjustment"].contains("refused"));  // it closes worse than 1:100,000
    EXPECT_EQ(nlohmann::json::parse(lines[3])["error"], "\"compact\" must be true or false");

    // The stream's choice, and a line that asks otherwise.
    const auto stream =
        runShell(kVeldorin + " batch --compact", dir.path,
                 R"({"id": 1, )" + plat + "\n" + R"({"id": 2, "compact": false, )" + plat + "\n");
    ASSERT_EQ(stream.status, 0) << stream.err;
    const auto both = linesOf(stream.out);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_FALSE(nlohmann::json::parse(both[0]).contains("courses"));
    EXPECT_EQ(nlohmann::json::parse(both[1])["courses"].size(), 5u);
}

// Whatever the id is, it comes back as the same value.
TEST(Batch, TheIdComesBackAsItsValue) {
    const std::string ids[] = {R"("lot \"7\" \u00e9\ud83d\ude00")",
                               "-12",
                               "18446744073709551615",
                               "1.5e300",
                               "1e2",
                               "true",
                               "null",
                               R"({"a": [1, {"b": []}], "c\n": "d"})"};
    for (const std::string& id : ids) {
        const auto out =
            nlohmann::json::parse(batchResultLine(R"({"id": )" + id + R"(, "courses": []})"));
        EXPECT_EQ(out["id"], nlohmann::json::parse(id)) << id;
        EXPECT_FALSE(out.contains("error")) << id;
    }
}

// The limits every way of reading the lines keeps: nesting to kDeepestBatchNesting and lines of
// kLongestBatchLine bytes are read, one more of either is an error line of its own.
TEST(Batch, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    const std::string courses = R"(, "courses": ["N0000E100"]})";
    auto withIdNested = [&](int levels) {  // the plat's object is the first level
        return R"({"id": )" + std::string(static_cast<std::size_t>(levels - 1), '[') +
               std::string(static_cast<std::size_t>(levels - 1), ']') + courses;
    };
    const auto deepest = nlohmann::json::parse(batchResultLine(withIdNested(kDeepestBatchNesting)));
    EXPECT_FALSE(deepest.contains("error")) << deepest.dump().substr(0, 200);
    const auto deeper =
        nlohmann::json::parse(batchResultLine(withIdNested(kDeepestBatchNesting + 1)));
    EXPECT_EQ(deeper["error"], "arrays and objects nest more than 64 deep");
    // Brackets inside a string are text.
    const std::string brackets(1000, '[');
    const auto text =
        nlohmann::json::parse(batchResultLine(R"({"id": ")" + brackets + "\"" + courses));
    EXPECT_EQ(text["id"], brackets);
}

TEST(Batch, ALineUpToTheLimitIsReadAndALongerOneIsRefused) {
    const std::string plat = R"({"id": 1, "courses": ["N0000E100"]})";
    auto padded = [&](std::size_t size) {  // blanks between the members fill it out
        std::string line = plat;
        line.insert(1, size - plat.size(), ' ');
        return line;
    };
    std::istringstream in(padded(kLongestBatchLine) + "\n" + padded(kLongestBatchLine + 1) +
                          "\r\n" + plat + "\n");
    std::ostringstream out;
    ASSERT_TRUE(answerBatch(in, out).written);
    const auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], 1);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["error"],
              "the line is longer than 16 MiB (16,777,216 bytes); it was not read");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["id"], 1);
}

// A thousand plats of different shapes, units and angle modes, one per line.
std::string generatedPlats() {
    std::string out;
    for (int i = 0; i < 1000; ++i) {
        nlohmann::json plat;
        plat["id"] = i;
        const bool seconds = i % 3 == 0;
        plat["angles"] = seconds ? "seconds" : "minutes";
        plat["units"] = i % 7 == 0 ? "chains" : "feet";
        nlohmann::json courses = nlohmann::json::array();
        const int sides = 3 + i % 9;
        for (int s = 0; s < sides; ++s) {
            const int degrees = (i * 7 + s * 13) % 91;
            const int minutes = degrees == 90 ? 0 : (i + s * 17) % 60;
            const char* ns = (i + s) % 2 ? "N" : "S";
            const char* ew = (i / 2 + s) % 2 ? "E" : "W";
            char text[32];
            if (seconds)
                std::snprintf(text, sizeof text, "%s%02d%02d%02d%s%d.%02d", ns, degrees, minutes,
                              degrees == 90 ? 0 : (i * s) % 60, ew, 10 + (i * 31 + s * 7) % 990,
                              (i + s) % 100);
            else
                std::snprintf(text, sizeof text, "%s%02d%02d%s%d.%02d", ns, degrees, minutes, ew,
                              10 + (i * 31 + s * 7) % 990, (i + s) % 100);
            courses.push_back(text);
        }
        plat["courses"] = courses;
        plat["arc_area"] = i % 5 == 0 ? 100.25 * (i % 11) : 0;
        out += plat.dump() + "\n";
    }
    return out;
}

TEST(Batch, GnuParallelGivesTheSameLines) {
    ScratchDirectory dir;
    const std::string input = generatedPlats();
    const auto alone = runShell(kVeldorin + " batch", dir.path, input);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const auto lines = linesOf(alone.out);
    ASSERT_EQ(lines.size(), 1000u);
    for (std::size_t i = 0; i < lines.size(); i += 97) {
        const auto json = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(json["id"], i);
        EXPECT_FALSE(json.contains("error")) << lines[i];
    }
    // Blocks of lines to four jobs at once, the results put back in input order.
    const auto parallel = runShell(
        "parallel --will-cite --pipe --keep-order --jobs 4 --block 20k " + kVeldorin + " batch",
        dir.path, input);
    ASSERT_EQ(parallel.status, 0) << parallel.err;
    EXPECT_EQ(parallel.out, alone.out);
}

}  // namespace
}  // namespace veldorin
