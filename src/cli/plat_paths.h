// The plat files a command line names: each file as given, and every plat file of a directory
// given (below it too when asked), in the order of their paths.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/plat_input.h"

namespace veldorin {

struct PlatPath {
    std::filesystem::path path;  // as read: the name given, or the directory's joined to it
    // The name as given on the command line, or the path below the directory that held it.
    std::string key;
};

struct PlatPaths {
    std::vector<PlatPath> plats;
    std::vector<InputProblem> problems;  // directories that could not be read
};

// A name that is a directory gives the files in it whose names end in .PLT (in any case) and are
// files, links to files included; `recursive` also those of the directories below it (links to
// directories are not followed, so no walk goes round in a circle). Any other name is taken as a
// plat file as it is. A directory's files come sorted by path.
PlatPaths platPathsOf(const std::vector<std::string>& names, bool recursive);

}  // namespace veldorin
