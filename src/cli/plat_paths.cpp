#include "cli/plat_paths.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace veldorin {

namespace fs = std::filesystem;

namespace {

bool namesPlatFile(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".PLT";
}

// A file, or a link that leads to one; devices, FIFOs and sockets that end in .PLT are not plats.
bool isPlatFile(const fs::directory_entry& entry) {
    std::error_code error;
    return namesPlatFile(entry.path()) && entry.is_regular_file(error);
}

// The plat files of one directory, and of those below it when asked; a directory that cannot be
// read is said and passed over, and the walk goes on.
void walkDirectory(const fs::path& top, const fs::path& directory, bool recursive,
                   std::vector<PlatPath>& found, PlatPaths& out) {
    std::error_code error;
    fs::directory_iterator it(directory, error);
    std::vector<fs::path> below;
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        if (isPlatFile(*it))
            found.push_back({it->path(), it->path().lexically_relative(top).string()});
        std::error_code kind;
        if (recursive && it->symlink_status(kind).type() == fs::file_type::directory)
            below.push_back(it->path());
    }
    if (error)
        out.problems.push_back({directory.string(), 0, "cannot be read: " + error.message()});
    for (const fs::path& next : below)
        walkDirectory(top, next, recursive, found, out);
}

}  // namespace

PlatPaths platPathsOf(const std::vector<std::string>& names, bool recursive) {
    PlatPaths out;
    for (const std::string& name : names) {
        std::error_code error;
        if (fs::is_directory(name, error)) {
            std::vector<PlatPath> found;
            walkDirectory(name, name, recursive, found, out);
            std::sort(found.begin(), found.end(),
                      [](const PlatPath& a, const PlatPath& b) { return a.path < b.path; });
            out.plats.insert(out.plats.end(), found.begin(), found.end());
        } else
            out.plats.push_back({name, name});
    }
    return out;
}

}  // namespace veldorin
