#include "platform/path_in_message.h"

#include <gtest/gtest.h>

#include <string>

namespace veldorin {
namespace {

const std::string kBefore = "Printing stopped (";
const std::string kAfter = ": no such directory). Press a key.";

TEST(PathInMessage, AShortPathIsWhole) {
    EXPECT_EQ(fitPathInMessage(kBefore, "PRINTER.PRN", kAfter),
              "Printing stopped (PRINTER.PRN: no such directory). Press a key.");
}

// The reason is read whole, and so is the file's name; the path gives way between its start and
// its end.
TEST(PathInMessage, ALongPathLosesItsMiddle) {
    const std::string path =
        "/home/surveyor/jobs/2026/county-of-hall/tract-e-e/printouts/"
        "PRINTER.PRN";
    const std::string fitted = fitPathInMessage(kBefore, path, kAfter);
    EXPECT_EQ(fitted,
              "Printing stopped (/home/surveyo.../PRINTER.PRN: no such directory). Press a "
              "key.");
    EXPECT_EQ(fitted.size(), 80u);
}

struct Case {
    std::string path;
    std::string shown;  // what stands for the path in the message
};

// 27 bytes for the path in the message below.
TEST(PathInMessage, WhatIsKeptOfAPath) {
    const std::string before = "Cannot save ";
    const std::string after = ": a reason, forty-one bytes of it, whole.";
    const std::string e = "\xc3\xa9";  // é, two bytes
    const Case cases[] = {
        // Exactly as long as the room: whole.
        {"/a/bb/cccccccccccc/LOT1.PLT", "/a/bb/cccccccccccc/LOT1.PLT"},
        // Half the room for each side of the cut...
        {"/home/surveyor/plats/far/down/LOT1.PLT", "/home/survey...own/LOT1.PLT"},
        {"/home/" + std::string(30, 'd') + "/L.PLT", "/home/dddddd...dddddd/L.PLT"},
        // ... more for the end where the file's name needs it, all of it when the name does.
        {"/home/jobs/" + std::string(16, 'n') + ".PLT", "/ho.../nnnnnnnnnnnnnnnn.PLT"},
        {"/home/" + std::string(30, 'n') + ".PLT", "...nnnnnnnnnnnnnnnnnnnn.PLT"},
        // No slash: the name is the path.
        {std::string(40, 'x'), "..." + std::string(24, 'x')},
        // A character of two bytes is kept or dropped whole, on either side of the cut.
        {"/" + e + e + e + e + e + e + e + e + e + e + e + "/L2.PLT",
         "/" + e + e + e + e + e + "..." + e + e + "/L2.PLT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string fitted = fitPathInMessage(before, c.path, after);
        EXPECT_EQ(fitted, before + c.shown + after);
        EXPECT_LE(fitted.size(), 80u);
    }
}

// Words that do not fit even without the path are cut at the end, as any row is.
TEST(PathInMessage, WordsTooLongForTheRowAreCut) {
    const std::string after = ": " + std::string(90, 'r') + ".";
    const std::string fitted = fitPathInMessage("Cannot save ", "LOT1.PLT", after);
    EXPECT_EQ(fitted, ("Cannot save ...: " + std::string(90, 'r')).substr(0, 80));
}

}  // namespace
}  // namespace veldorin
