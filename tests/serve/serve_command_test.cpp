// veldorin serve from a real shell: the address on the first line, the warning off the loopback,
// and the refusals of what it cannot listen on.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/shell_run.h"

namespace veldorin {
namespace {

using test::runShell;
using test::ScratchDirectory;

const std::string kVeldorin = test::veldorinBinary();

// Starts the server in the background, waits up to 10 s for its first line, runs `then` with
// $port set, ends the server and shows what it wrote: out, then err.
std::string serving(const std::string& options, const std::string& then = "") {
    ScratchDirectory dir;
    const auto r = runShell(
        kVeldorin + " serve " + options +
            " >out 2>err & pid=$!\n"
            "for i in $(seq 100); do [ -s out ] && break; sleep 0.1; done\n"
            "port=$(sed -n 's|.*:\\([0-9]*\\)/$|\\1|p' out)\n" +
            then + "\nkill $pid; wait $pid; echo \"status $?\"; cat out; echo ---; cat err",
        dir.path);
    return r.out;
}

TEST(ServeCommand, TheFirstLineIsTheAddress) {
    const std::string out = serving("--port 0");
    EXPECT_TRUE(std::regex_search(
        out, std::regex("^status 143\nVELDORIN at http://127\\.0\\.0\\.1:[0-9]+/\n---\n$")))
        << out;
}

TEST(ServeCommand, OffTheLoopbackItWarns) {
    const std::string out = serving("--port 0 --bind 0.0.0.0");
    EXPECT_TRUE(std::regex_search(out, std::regex("VELDORIN at http://0\\.0\\.0\\.0:[0-9]+/\n")))
        << out;
    EXPECT_NE(out.find("---\nveldorin: serving on 0.0.0.0, which other machines may reach"),
              std::string::npos)
        << out;
}

TEST(ServeCommand, APortTakenIsRefused) {
    const std::string out = serving(
        "--port 0", "timeout 10 " + kVeldorin +
                        " serve --port $port >/dev/null 2>second; echo \"second $?\"; cat second");
    EXPECT_NE(out.find("second 2\nveldorin: cannot listen on 127.0.0.1 port "), std::string::npos)
        << out;
}

TEST(ServeCommand, Refusals) {
    ScratchDirectory dir;
    struct Case {
        std::string options;
        std::string words;
    };
    const Case cases[] = {
        {"--port 65536", "--port"},
        {"--port -1", "--port"},
        {"--port http", "--port"},
        {"--port 0 --bind 192.0.2.1", "cannot listen on 192.0.2.1"},
        {"--port 0 --bind not-an-address.invalid", "cannot listen on not-an-address.invalid"},
    };
    for (const Case& c : cases) {
        const auto r = runShell(kVeldorin + " serve " + c.options + " </dev/null", dir.path);
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.options << ": " << r.err;
    }
    // The address cannot be given: nothing is served.
    const auto full = runShell(kVeldorin + " serve --port 0 >/dev/full", dir.path);
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("standard output cannot be written"), std::string::npos) << full.err;
}

}  // namespace
}  // namespace veldorin
