// The answers the command line gives about the program itself, in-process: --version, --help and
// --keys on the output stream with status 0, a mistake as the usage on the error stream with 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "version.h"

namespace veldorin {
namespace {

struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer run(std::vector<std::string> args) {
    args.insert(args.begin(), "veldorin");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), {in, out, err});
    return {status, out.str(), err.str()};
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ProgramOptions, VersionIsTheProjects) {
    const Answer a = run({"--version"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, "veldorin " + std::string(kVersion) + "\n");
    EXPECT_EQ(a.err, "");
}

TEST(ProgramOptions, HelpNamesSubcommandsOptionsAndEnvironment) {
    const Answer a = run({"--help"});
    EXPECT_EQ(a.status, 0);
    for (const char* part : {"Usage:", "print", "--version", "--keys", "VELDORIN_PRINTER",
                             "VELDORIN_PDF", "VELDORIN_ADAPTER", "VELDORIN_GRAPHICS"})
        EXPECT_TRUE(has(a.out, part)) << part << " missing from\n" << a.out;
    EXPECT_EQ(a.err, "");
}

TEST(ProgramOptions, KeysGiveEverySecondKey) {
    const Answer a = run({"--keys"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");
    struct Pair {
        const char* key;
        const char* also;
    };
    for (const Pair& p : std::vector<Pair>{{"F1", "Alt-R"},
                                           {"F10", "Alt-H"},
                                           {"Shift-F9", "Alt-C"},
                                           {"Shift-F10", "Alt-M"},
                                           {"Control-F1", "Alt-U"},
                                           {"Control-F2", "Alt-A"},
                                           {"Control-F9", "Alt-I"},
                                           {"Alt-F9", "Alt-D, Alt-9"},
                                           {"Alt-F1..Alt-F6", "Alt-1..Alt-6"},
                                           {"Alt-F10", "Alt-0"}}) {
        std::string line = p.key;
        line.resize(16, ' ');
        line += p.also;
        EXPECT_TRUE(has(a.out, "\n" + line + " ")) << line << " missing from\n" << a.out;
    }
}

// Nothing on the output stream, so that a script reading it never takes a mistake for an answer.
TEST(ProgramOptions, MistakesPrintTheUsageOnTheErrorStream) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"frobnicate"}, {"print"}, {"print", "--wide", "only-one"}}) {
        const Answer a = run(args);
        EXPECT_EQ(a.status, 2) << args.front();
        EXPECT_EQ(a.out, "") << args.front();
        EXPECT_TRUE(has(a.err, "Usage:")) << a.err;
    }
}

}  // namespace
}  // namespace veldorin
