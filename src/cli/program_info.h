// What the program tells about itself on the command line: its version, the environment it
// reads and the keys of the entry screen with the second key each one has.
#pragma once

#include <string>

namespace veldorin {

// "veldorin 1.0.0".
std::string versionText();
// The environment variables the program reads, one a line, for the end of --help.
std::string environmentText();
// The key table of the entry screen, with the keys that stand for those a desktop keeps.
std::string keysText();

}  // namespace veldorin
