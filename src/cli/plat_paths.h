// The plat files a command line names: each file as given, and every plat file of a directory
// given (below it too when asked), in the order of their paths, one directory listed at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/plat_input.h"

namespace veldorin {

struct PlatPath {
    std::filesystem::path path;  // as read: the name given, or the directory's joined to it
    // The name as given on the command line, or the path below the directory that held it.
    std::string key;
};

// Calls `plat` for each plat file in turn and `problem` for a directory that cannot be read, or
// that holds no plat file, where it comes in the order. A name that is a directory (or a link to
// one) stands for the entries in it whose names end in .PLT (in any case) and are not
// directories; `recursive` also for those of the directories below it, but a link to a directory
// is not followed, so that no walk goes round in a circle. A FIFO, device or broken link named
// .PLT is given too, for the reader to refuse by name rather than pass over in silence. Any
// other name is taken as a plat file as it is. Within a directory the entries come in the order
// of their names' bytes, each directory's plats where the directory comes: the order of the
// paths, element by element. Only the directories on the way down are held, not the plats found.
void forEachPlatPath(const std::vector<std::string>& names, bool recursive,
                     const std::function<void(const PlatPath&)>& plat,
                     const std::function<void(const InputProblem&)>& problem);

// Every plat path of forEachPlatPath, gathered; the problems beside them.
struct PlatPaths {
    std::vector<PlatPath> plats;
    std::vector<InputProblem> problems;
};
PlatPaths platPathsOf(const std::vector<std::string>& names, bool recursive);

}  // namespace veldorin
